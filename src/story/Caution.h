#pragma once

#include "shell/Base_pop.h"

/// The warning before the first visit to a new district, shown once on the map. Taps during its opening are lost;
/// its OK records that it was read and saves before the popup closes.
class Caution : public Base_pop {
public:
    static constexpr const char* SAVE_REASON = "新エリア注意ポップを表示しました";

    Caution();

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
