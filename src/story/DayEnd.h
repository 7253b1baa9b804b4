#pragma once

#include "story/PlainPop.h"

/// The day's ledger. On the deadline day it warns first and offers the postponement. Closing it ends the day:
/// it calls Main::toNextDay, which leaves the scene.
class DayEnd : public PlainPop {
public:
    DayEnd() : PlainPop("DayEnd", "本日の収支") { setButtons("一日を終える"); }

    /// The scene's popups, through which the postponement opens.
    void setup(PopManager& opener);
    void _start() override;

private:
    void onOk() override;
};
