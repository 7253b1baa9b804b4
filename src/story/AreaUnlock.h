#pragma once

#include "state/Pro.h"
#include "story/PlainPop.h"

/// Announces a district that has opened.
class AreaUnlock : public PlainPop {
public:
    AreaUnlock() : PlainPop("AreaUnlock", "エリア解放") {}

    void setup(PopManager& opener, int area) {
        pm = &opener;
        setMessage(Pro::AREA_NAME.at(area) + "へ行けるようになった！");
    }
};
