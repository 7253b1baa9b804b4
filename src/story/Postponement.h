#pragma once

#include "media/SoundMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/PlainPop.h"

/// Moves the deadline a day on for gems.
class Postponement : public PlainPop {
public:
    Postponement() : PlainPop("Postponement", "期限の延長") { setButtons("延長する", "やめる"); }

    void setup(PopManager& opener) {
        pm = &opener;
        setMessage("ジェム" + std::to_string(Pro::POSTPONE_DAY_COST) + "個で期限を1日延ばしますか？\n\n所持ジェム：" +
                   std::to_string(manager->gem()));
    }

private:
    void onOk() override {
        if (manager->gem() < Pro::POSTPONE_DAY_COST) {
            SoundMaster::playSE(SoundMaster::SE_ENABLE);
            return;
        }
        manager->setGem(manager->gem() - Pro::POSTPONE_DAY_COST);
        manager->daily->extendZanDays(1);
        manager->_save("期限を延長しました");
        _stop();
    }
};
