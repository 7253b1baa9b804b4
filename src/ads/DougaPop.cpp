#include "ads/DougaPop.h"

#include "media/SoundMaster.h"
#include "shell/PopManager.h"
#include "state/GameEvent.h"
#include "state/Pro.h"
#include "state/StatusManager.h"

DougaPop::DougaPop() : PlainPop("DougaPop", "ジェム") {
    setButtons("動画を見る", "とじる");
}

void DougaPop::setup(PopManager& opener) {
    pm = &opener;
    refresh();
}

void DougaPop::refresh() {
    const bool cooling = manager->cm_statusFlg == StatusManager::AD_STATUS_COOLING;
    setMessage("所持ジェム　×" + std::to_string(manager->gem()) + "\n\n動画を見るとジェムが10個もらえます。" +
               (cooling ? "\n（次の動画まで少しお待ちください）" : "") + "\n\nジェムの使いみち\n・ヒント　" +
               std::to_string(Pro::HINT_COST) + "個\n・福袋　" + std::to_string(Pro::FUKUBUKURO_COST) +
               "個\n・期限の延長　" + std::to_string(Pro::POSTPONE_DAY_COST) + "個\n・売上げ1.5倍　" +
               std::to_string(Pro::RAISE_SELL_COST) + "個");
}

void DougaPop::addEvent() {
    PlainPop::addEvent();
    manager->addEventListener(GameEvent::UPDATE_GEMS, {this, &DougaPop::onGem});
}

void DougaPop::removeEvent() {
    PlainPop::removeEvent();
    if (manager) manager->removeEventListener(GameEvent::UPDATE_GEMS, {this, &DougaPop::onGem});
}

bool DougaPop::idle() {
    if (gem_flg_) {
        gem_flg_ = false;
        refresh();
    }
    return false;
}

void DougaPop::onOk() {
    if (manager->cm_statusFlg != StatusManager::AD_STATUS_AVAILABLE) {
        SoundMaster::playSE(SoundMaster::SE_ENABLE);
        return;
    }
    pm->playDouga();
}
