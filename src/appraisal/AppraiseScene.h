#pragma once

#include "shell/standin/StandInScene.h"

/// The appraisal office. A stand-in so far.
class AppraiseScene : public StandInScene {
public:
    static constexpr const char* NAME = "AppraiseScene";

    AppraiseScene() : StandInScene(sceneClass<AppraiseScene>, "鑑定所") {}
};
