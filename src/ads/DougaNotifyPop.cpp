#include "ads/DougaNotifyPop.h"

#include "ads/VideoRewardsPlus.h"
#include "shell/Main.h"
#include "state/GameEvent.h"
#include "state/StatusManager.h"

DougaNotifyPop::DougaNotifyPop() : PlainPop("DougaNotifyPop", "動画") {
    setButtons("とじる");
}

void DougaNotifyPop::_start() {
    if (isStart) return;
    PlainPop::_start();
    manager->addEventListener(GameEvent::COMPLETE_VIDEO, {this, &DougaNotifyPop::onCompleteVideo});
    VideoRewardsPlus& videos = *main->videoRewards;
    const bool playing = videos.isAdAvailable() &&
                         videos.playAd([manager = manager](bool viewed) { manager->onCompletedVideoReward(viewed); });
    setMessage(playing ? "\n\n\n動画を再生しています･･･"
                       : "\n\n\nただいま再生できる動画がありません。\n時間をおいてお試しください。");
}

void DougaNotifyPop::_stop() {
    if (manager) manager->removeEventListener(GameEvent::COMPLETE_VIDEO, {this, &DougaNotifyPop::onCompleteVideo});
    PlainPop::_stop();
}

void DougaNotifyPop::onCompleteVideo(GameEvent& event) {
    if (event.id == 1) {
        setMessage("\n\n\n動画を見てくれてありがとう！\n\nジェム×10 を手に入れた！");
    } else {
        _stop();
    }
}
