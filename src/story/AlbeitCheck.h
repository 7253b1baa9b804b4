#pragma once

#include "story/PlainPop.h"

class AlbeitData;

/// The part-time job. The offer is worked out from the clock when it is set up; while it is open the game clock
/// stands still. Taking the job pays, moves the clock on and saves.
class AlbeitCheck : public PlainPop {
public:
    AlbeitCheck() : PlainPop("AlbeitCheck", "アルバイト") {}

    void setup(const AlbeitData& job);
    void _start() override;
    void _stop() override;

    /// The offer: hours (in halves) and pay; both 0 or less when it is too late.
    double workHours = 0;
    double pay = 0;
    bool isTooLate() const { return workHours <= 0 || pay <= 0; }

private:
    void onOk() override;
};
