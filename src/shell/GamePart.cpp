/*
 * Looks up the root once, at construction; a part built before Main::_start keeps a null manager.
 */
#include "shell/GamePart.h"

#include "shell/Main.h"
#include "state/Utility.h"

GamePart::GamePart() : main(Main::getInstance()), manager(main ? main->manager.get() : nullptr) {}

void GamePart::tearDown(rt::DisplayObjectContainer& self) {
    main = nullptr;
    manager = nullptr;
    Utility::stopAllClips(self);
    self.removeChildren();
}
