#pragma once

#include "shell/standin/StandInPop.h"

/// The caution on first reaching a new district. A stand-in so far.
class Caution : public StandInPop {
public:
    Caution() : StandInPop("Caution", "新エリアの注意") {}

    void setup() {}
};
