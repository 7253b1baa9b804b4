#pragma once

#include "shell/standin/StandInPop.h"

/// Moves the deadline a day on for gems. A stand-in so far.
class Postponement : public StandInPop {
public:
    Postponement() : StandInPop("Postponement", "期限の延長") {}

    void setup(PopManager& opener) { pm = &opener; }
};
