#pragma once

#include "shell/BasicScene.h"

/// The title. So far it has one button, which continues the saved day or starts the chapter.
class TitleScene : public BasicScene {
public:
    static constexpr const char* NAME = "TitleScene";

    TitleScene();

    void _start() override;
    void play_loop() override;

private:
    void addEvent() override;
    void my_loop();

    bool start_flg_ = false;
};
