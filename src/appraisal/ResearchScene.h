#pragma once

#include "shell/standin/StandInScene.h"

/// The examination of an owned item. A stand-in so far.
class ResearchScene : public StandInScene {
public:
    static constexpr const char* NAME = "ResearchScene";

    ResearchScene() : StandInScene(sceneClass<ResearchScene>, "調査") {}
};
