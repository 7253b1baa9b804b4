#pragma once

#include "shell/standin/StandInPop.h"

/// The help pages. A stand-in so far.
class Help : public StandInPop {
public:
    Help() : StandInPop("Help", "ヘルプ") {}

    static constexpr int DEFAULT = 0;
    static constexpr int DIRECT_FLOWCHART = 1;
    static constexpr int DIRECT_COMMAND2 = 2;
    static constexpr int DIRECT_COMMAND3 = 3;
    static constexpr int DIRECT_COMMAND4 = 4;
    static constexpr int DIRECT_COMMAND5 = 5;
    static constexpr int DIRECT_COMMAND6 = 6;
    static constexpr int DIRECT_COMMAND7 = 7;

    void setup(int /*mode*/) {}
};
