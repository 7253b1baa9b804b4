#pragma once

#include "shell/standin/StandInScene.h"

/// A district's street. A stand-in so far.
class TownScene : public StandInScene {
public:
    static constexpr const char* NAME = "TownScene";

    TownScene() : StandInScene(sceneClass<TownScene>, "街") {}

    /// The district, 1..5; 0 for none.
    static inline int LOAD_AREA = 0;
};
