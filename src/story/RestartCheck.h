#pragma once

#include "story/PlainPop.h"

/// Asks three times whether to throw the game away and start a new one.
class RestartCheck : public PlainPop {
public:
    RestartCheck() : PlainPop("RestartCheck", "はじめから") {}

    /// The mode of the new game.
    void setup(int mode);

private:
    void onOk() override;

    int mode_ = 0;
    int asked_ = 0;
};
