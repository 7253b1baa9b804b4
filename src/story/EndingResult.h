#pragma once

#include "shell/standin/StandInPop.h"

/// Plays one of the two endings. A stand-in so far.
class EndingResult : public StandInPop {
public:
    EndingResult() : StandInPop("EndingResult", "エンディング") {}

    void setup(int /*endingNo*/) {}
};
