#pragma once

#include "shell/Base_pop.h"

/// Tells, once after an ending, what the other ending asks. Taps during its opening are lost; its close records
/// that it was shown and saves before the popup closes.
class NoticeAnother : public Base_pop {
public:
    static constexpr const char* SAVE_REASON = "another条件を通知しました";

    NoticeAnother();

    /// Nothing to set up; the opener calls none.
    void setup() {}
    void _start() override;
    void play_loop() override;

private:
    bool my_loop() override;
    void addEvent() override;

    rt::MovieClip& dialog_;
    rt::DisplayObject& bg_;
    int close_flg = 0;
};
