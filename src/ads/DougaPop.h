#pragma once

#include "shell/standin/StandInPop.h"

/// What gems buy, and the video that earns them. A stand-in so far.
class DougaPop : public StandInPop {
public:
    DougaPop() : StandInPop("DougaPop", "ジェム") {}

    void setup(PopManager& opener) { pm = &opener; }
};
