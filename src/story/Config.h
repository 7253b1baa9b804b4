#pragma once

#include "story/PlainPop.h"

/// The settings.
class Config : public PlainPop {
public:
    Config() : PlainPop("Config", "設定") { setButtons("とじる"); }
};
