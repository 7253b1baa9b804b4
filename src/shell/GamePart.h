#pragma once

class Main;
class StatusManager;

namespace rt {
class DisplayObjectContainer;
}

/// What every scene, popup and display part holds from its construction until it is torn down.
class GamePart {
protected:
    GamePart();

    /// Drops both references, stops every clip below `self` and removes its children.
    void tearDown(rt::DisplayObjectContainer& self);

    Main* main;
    StatusManager* manager;
};
