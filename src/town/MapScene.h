#pragma once

#include "shell/standin/StandInScene.h"

/// The world map. A stand-in so far.
class MapScene : public StandInScene {
public:
    static constexpr const char* NAME = "MapScene";

    MapScene() : StandInScene(sceneClass<MapScene>, "ワールドマップ") { storyCheck(); }
};
