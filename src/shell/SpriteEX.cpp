/*
 * The part leaves its parent first, so the teardown works on a detached tree.
 */
#include "shell/SpriteEX.h"

void SpriteEX::_remove() {
    removeFromParent();
    tearDown(*this);
}
