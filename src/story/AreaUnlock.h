#pragma once

#include "shell/standin/StandInPop.h"
#include "state/Pro.h"

/// Announces a district that has opened. A stand-in so far.
class AreaUnlock : public StandInPop {
public:
    AreaUnlock() : StandInPop("AreaUnlock", "エリア解放") {}

    void setup(PopManager& opener, int area) {
        pm = &opener;
        setMessage(Pro::AREA_NAME.at(area));
    }
};
