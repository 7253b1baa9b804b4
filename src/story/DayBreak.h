#pragma once

#include "story/PlainPop.h"

class ChapterMission;

/// The card that opens a day: the day of the chapter and its limit. It closes by itself.
class DayBreak : public PlainPop {
public:
    DayBreak();

    void setup(const ChapterMission& mission);
    void _start() override;

    /// Frames that the card stays.
    static constexpr int SHOW_FRAMES = 40;

private:
    bool idle() override;

    int frames_ = 0;
};
