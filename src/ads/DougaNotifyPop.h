#pragma once

#include "shell/standin/StandInPop.h"

/// The notice that plays a rewarded video. A stand-in so far.
class DougaNotifyPop : public StandInPop {
public:
    DougaNotifyPop() : StandInPop("DougaNotifyPop", "動画") {}
};
