#pragma once

#include "shell/Base_pop.h"

/// The settings: music and effects on or off, the review page, and back. The two switches and the review button act
/// in their touch handlers, also while the dialog slides, and write the system store at once; back is latched.
class Config : public Base_pop {
public:
    /// The dialog's resting height, and where it slides in from and out to.
    static constexpr double DIALOG_Y = 622;
    static constexpr double OPEN_FROM_Y = 1830;
    static constexpr double CLOSE_TO_Y = 998;

    Config();

    void _start() override;
    void play_loop() override;

    /// 1 from the start until back is acted on, then 2 until the next start.
    int step = 0;

private:
    bool my_loop() override;
    void addEvent() override;

    void switchBgm();
    void switchSe();
    void review();

    rt::MovieClip& dialog_;
    rt::DisplayObject& bg_;
    int closeFlg = 0;
};
