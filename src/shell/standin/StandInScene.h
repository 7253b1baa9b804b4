#pragma once

#include "shell/ExtendBasicScene.h"
#include "shell/SceneClass.h"

/// A signboard with the state of the game and a way back, which takes the place of a scene that is not built yet.
/// It runs the frame of a game scene.
class StandInScene : public ExtendBasicScene {
public:
    void play_loop() override;

protected:
    StandInScene(SceneClass type, const std::string& title);

    void addEvent() override;
    void frameEnd() override;

private:
    bool my_loop();

    bool back_flg_ = false;
};
