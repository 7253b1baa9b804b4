#pragma once

#include "shell/SpriteEX.h"

/// The on-screen clock. A stand-in so far, which draws nothing.
class Clock : public SpriteEX {
public:
    /// The highest alert level already shown today; 0 for none.
    static inline int ALERT_FIN_FLGS = 0;

    /// Shows a time `minutes` ahead of the game clock, until shiftEnd.
    void shift(int minutes) { shiftedMinutes = minutes; }
    void shiftEnd() { shiftedMinutes = 0; }
    /// Shows the game clock.
    void update() {}

    int shiftedMinutes = 0;
};
