#include "state/StatusManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"
#include "state/GameRoot.h"

namespace {

constexpr int TICKS_PER_CLOCK_CHECK = 24;
constexpr double MS_PER_SECOND = 1000;

double deviceTime() {
    return static_cast<double>(rt::runtime().time().epochMs());
}

}  // namespace

StatusManager::StatusManager(GameRoot& main)
    : ticker_(MySqlLite::getLocal(std::string("ticker_") + GameRoot::appPrefix)) {
    // A first launch writes the first values of all the stores in one commit, so that it is never found half done.
    const MySqlLite::Batch batch;
    // Each of these may use the ones before it.
    mysystem = std::make_unique<MySystem>(main);
    flags = std::make_unique<MyFlags>(main, *this);
    archives = std::make_unique<MyArchives>(main, *this);
    daily = std::make_unique<DailyData>(main, *this);

    if (ticker_->data.getInt("ini") == 0) {
        ticker_->data["ini"] = 1;
        setCMLastViewTime(0);
    }
    resetIdleTime();
}

void StatusManager::setGem(double value) {
    if (std::isnan(value) || value == gem()) return;
    flags->setGem(value);
    dispatchEvent(GameEvent(GameEvent::UPDATE_GEMS));
}

bool StatusManager::play_loop() {
    if (chudanFlg == 1) return false;
    if (++ticks_ >= TICKS_PER_CLOCK_CHECK || flags->isStatusHenka) {
        ticks_ = 0;
        checkCMCoolSec();
        wasUpdate = 1;
    }
    return true;
}

void StatusManager::_save(std::string_view reason) {
    // One transaction, so that gems are never saved as spent without what they bought.
    const MySqlLite::Batch batch;
    if (chudanFlg != 1) {
        ticker_->data["lastTime"] = deviceTime();
        ticker_->flush();
    }
    if (daily) daily->noteBagChanges();
    for (FileObject* object : fileObjects()) {
        if (object->isStatusHenka) object->_save(reason);
    }
    if (!interAdHouchiOn() && flags->tutorialFlg() != 0) mysystem->interAdActivate(true);
}

void StatusManager::_chudan() {
    if (chudanFlg == 1) return;
    const MySqlLite::Batch batch;
    ticker_->flush();
    chudanFlg = 1;
    if (daily) daily->noteBagChanges();
    for (FileObject* object : fileObjects()) {
        if (std::exchange(object->isDeactiveSaved, false)) object->_deactiveSave("中断によるセーブを実施します");
    }
}

void StatusManager::_active() {
    if (chudanFlg == 0) return;
    chudanFlg = 0;
    resetIdleTime();
}

void StatusManager::resetIdleTime() {
    ticker_->data["houchi_pool_sec"] = 0;
    ticker_->data["lastTime"] = deviceTime();
}

void StatusManager::onCompletedVideoReward(bool ok) {
    if (ok) {
        {
            // The cool-down goes into the reward's own commit: the reward comes while the game is suspended for the
            // video, when a save point leaves the ticker alone, and a kill then would make the next video ready at
            // once.
            const MySqlLite::Batch batch;
            archives->setDougaCnt(archives->dougaCnt() + 1);
            setGem(gem() + Pro::CM_REWARD_GEMS);
            setCMLastViewTime(deviceTime());
            ticker_->flush();
            _save("★★★動画を視聴しました★★★");
        }
        checkCMCoolSec();
    }
    dispatchEvent(GameEvent(GameEvent::COMPLETE_VIDEO, ok ? 1 : -1));
}

void StatusManager::setCMLastViewTime(double ms) {
    ticker_->data["video_lastView"] = std::isfinite(ms) ? std::ceil(ms / MS_PER_SECOND) * MS_PER_SECOND : 0;
}

void StatusManager::checkCMCoolSec() {
    const double left = Pro::CM_REWARD_COOL_SEC - (deviceTime() - getCMLastViewTime()) / MS_PER_SECOND;
    const int seconds = static_cast<int>(std::clamp<double>(left, 0, std::numeric_limits<int>::max()));
    if (std::exchange(cmCoolingSec_, seconds) != seconds) dispatchEvent(GameEvent(GameEvent::UPDATE_AD_COOL_SEC));

    const int status = seconds == 0 ? AD_STATUS_AVAILABLE : AD_STATUS_COOLING;
    if (std::exchange(cm_statusFlg, status) != status) dispatchEvent(GameEvent(GameEvent::UPDATE_CM_STATUS));
}
