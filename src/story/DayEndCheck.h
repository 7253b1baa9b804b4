#pragma once

#include "shell/Base_pop.h"

/// The question at closing time while the bag still holds goods: go and sell them at the office first, or close
/// the day. Taps count once the dialog has opened.
class DayEndCheck : public Base_pop {
public:
    DayEndCheck();

    void _start() override;
    void play_loop() override;

    /// 1 when the player chose to go and sell, 0 to close the day. The owner reads it once the question has closed.
    int toAppraiseSceneFlg = 0;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    enum Button { NONE = 0, DONE = 1, CANCEL = 2 };

    rt::MovieClip& dialog;
    int buttonFlg = NONE;
};
