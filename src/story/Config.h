#pragma once

#include "shell/standin/StandInPop.h"

/// The settings. A stand-in so far.
class Config : public StandInPop {
public:
    Config() : StandInPop("Config", "設定") {}
};
