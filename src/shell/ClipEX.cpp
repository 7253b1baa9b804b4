/*
 * Hands the clip itself to the teardown inherited from GamePart.
 */
#include "shell/ClipEX.h"

void ClipEX::_remove() {
    tearDown(*this);
}
