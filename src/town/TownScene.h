#pragma once

#include "shell/standin/StandInScene.h"

/// A district's street. A stand-in so far.
class TownScene : public StandInScene {
public:
    static constexpr const char* NAME = "TownScene";

    TownScene() : StandInScene(sceneClass<TownScene>, "街") {}

    /// The district, 1..5; 0 for none.
    static inline int LOAD_AREA = 0;
    /// Where the player stands when the street shows: 1..3 before that shop, 4 before the office, 0 from the map.
    static inline int LAST_SHOP_POSITION = 0;
};
