#pragma once

#include "story/PlainPop.h"

/// The help pages.
class Help : public PlainPop {
public:
    Help() : PlainPop("Help", "ヘルプ") { setButtons("とじる"); }

    static constexpr int DEFAULT = 0;
    static constexpr int DIRECT_FLOWCHART = 1;
    static constexpr int DIRECT_COMMAND2 = 2;
    static constexpr int DIRECT_COMMAND3 = 3;
    static constexpr int DIRECT_COMMAND4 = 4;
    static constexpr int DIRECT_COMMAND5 = 5;
    static constexpr int DIRECT_COMMAND6 = 6;
    static constexpr int DIRECT_COMMAND7 = 7;

    void setup(int mode) { this->mode = mode; }

    int mode = DEFAULT;
};
