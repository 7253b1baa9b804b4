#pragma once

#include "shell/standin/StandInPop.h"

/// Asks whether to start the chapter again. A stand-in so far.
class QuickRetryMenu : public StandInPop {
public:
    QuickRetryMenu() : StandInPop("QuickRetryMenu", "やり直し") {}

    void setup() {}
};
