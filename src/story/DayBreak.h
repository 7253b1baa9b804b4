#pragma once

#include "shell/Base_pop.h"

class ChapterMission;
class Letter;

/// The opening of a day on the map: the mission letter lands, the office's shutter rises with its signboard
/// turning to open, and the caption gives the day of the chapter. It takes no touches and closes when the animation
/// has played to its end.
class DayBreak : public Base_pop {
public:
    DayBreak();

    /// Fills the letter (with the whole limit, postponements included), the signboard and the caption.
    void setup(const ChapterMission& mission);
    void _start() override;
    void _remove() override;

    static constexpr int LANDING_FRAME = 17;
    static constexpr int OPENING_FRAME = 123;
    static constexpr int LAST_FRAME = 161;
    /// The caption and the letter show no more than this.
    static constexpr int MAX_SHOWN = 99;

protected:
    bool my_loop() override;

private:
    rt::MovieClip& animation;
    Letter& letter;
    int soundedFrame_ = 0;
};
