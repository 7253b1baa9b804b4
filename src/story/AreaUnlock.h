#pragma once

#include "state/GameEvent.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/PlainPop.h"

/// Announces a district that has opened.
class AreaUnlock : public PlainPop {
public:
    AreaUnlock() : PlainPop("AreaUnlock", "エリア解放") {}

    void setup(PopManager& opener, int area) {
        pm = &opener;
        setMessage(Pro::AREA_NAME.at(area) + "へ行けるようになった！");
    }

private:
    /// The map draws the district open as the popup closes.
    void onOk() override {
        _stop();
        manager->dispatchEvent(GameEvent(GameEvent::CLOSE_UNLOCK_MAP_POP));
    }
};
