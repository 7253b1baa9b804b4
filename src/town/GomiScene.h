#pragma once

#include "shell/standin/StandInScene.h"

/// The garbage dump. A stand-in so far.
class GomiScene : public StandInScene {
public:
    static constexpr const char* NAME = "GomiScene";

    GomiScene() : StandInScene(sceneClass<GomiScene>, "ゴミ捨て場") {}
};
