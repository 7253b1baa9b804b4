/*
 * Plays a reward video as soon as the popup opens and shows how it went. The outcome takes a
 * detour: the video's callback tells the status manager, its COMPLETE_VIDEO event leaves a number
 * here, and my_loop acts on it in a later pass. A result of 1 opens the completion dialog, -1
 * closes the popup without one, and the failure dialog appears when no video could be started.
 */
#include "ads/DougaNotifyPop.h"

#include "ads/VideoRewardsPlus.h"
#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/GameEvent.h"
#include "state/Pro.h"
#include "state/StatusManager.h"

namespace {

constexpr const char* COMPLETE = "complete_dialog";
constexpr const char* FAILURE = "failure_dialog";

}  // namespace

DougaNotifyPop::DougaNotifyPop() : Base_pop("DougaNotifyPop") {
    name = "DougaNotifyPop";
    setDummySprite();
    child(COMPLETE).setVisible(false);
    child(FAILURE).setVisible(false);
    rewardText_ = std::make_unique<TextReplace>(child<rt::TextField>("complete_dialog.reward_txt"));
    rewardText_->replace({{"XX", Pro::CM_REWARD_GEMS}});
}

DougaNotifyPop::~DougaNotifyPop() = default;

void DougaNotifyPop::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    for (const char* dialog : {COMPLETE, FAILURE}) {
        // Both buttons raise the same flag; my_loop does the closing.
        clicks.addEventListener(child(std::string(dialog) + ".close_btn"), {this, [this] { closeFlg = true; }});
    }
    manager->addEventListener(GameEvent::COMPLETE_VIDEO, {this, &DougaNotifyPop::onCompleteVideo});
}

void DougaNotifyPop::removeEvent() {
    Base_pop::removeEvent();
    // The popup may be taken down without a manager, hence the test.
    if (manager) manager->removeEventListener(GameEvent::COMPLETE_VIDEO, {this, &DougaNotifyPop::onCompleteVideo});
}

void DougaNotifyPop::_start() {
    if (isStart) return;
    Base_pop::_start();
    // The old result and dialogs are cleared before the video starts, so nothing from an earlier
    // opening is taken for this one.
    watched_window_flg = 0;
    child(COMPLETE).setVisible(false);
    child(FAILURE).setVisible(false);
    VideoRewardsPlus& videos = *main->videoRewards;
    StatusManager* status = manager;
    // The callback captures the status manager, not the popup, so it holds no pointer to a popup
    // that may be gone by the time the video ends.
    if (!videos.isAdAvailable() || !videos.playAd([status](bool viewed) { status->onCompletedVideoReward(viewed); })) {
        show(FAILURE);
    }
}

bool DougaNotifyPop::getReadyAhead(double budgetMs) {
    if (isStart || isRemoved()) return false;
    // The first call only lists the dialogs and returns true; the work under the time budget
    // begins with the next one.
    if (!textsAhead_.listed()) {
        // Both dialogs stay hidden until the video ends, and only one of them shows: painted as if shown.
        for (const char* dialog : {COMPLETE, FAILURE}) {
            textsAhead_.add(child(dialog));
            textsAhead_.addDrawing(child(dialog));
        }
        return true;
    }
    return textsAhead_.run(budgetMs);
}

void DougaNotifyPop::onCompleteVideo(GameEvent& event) {
    // Only noted here, so that the dialogs and _stop are handled from the loop and not in the
    // middle of event delivery.
    watched_window_flg = event.id;
}

void DougaNotifyPop::show(const char* dialog) {
    child(dialog).setVisible(true);
}

void DougaNotifyPop::play_loop() {
    Base_pop::play_loop();
    // Drops a tap made before the loop began, which would otherwise close the first dialog shown.
    closeFlg = false;
}

bool DougaNotifyPop::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (watched_window_flg == 1) {
        // Reset as it is used, so one result acts once; any value but 1 and -1 leaves the popup
        // waiting.
        watched_window_flg = 0;
        show(COMPLETE);
    } else if (watched_window_flg == -1) {
        watched_window_flg = 0;
        _stop();
        return true;
    }
    const bool dialogShown = child(COMPLETE).visible() || child(FAILURE).visible();
    // A tap counts only while a dialog is visible, so the popup cannot be closed this way during
    // the video.
    if (dialogShown && closeFlg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        _stop();
        return true;
    }
    return false;
}

void DougaNotifyPop::_remove() {
    // The helpers work on the popup's children, so they are released before the base class takes
    // the popup down.
    rewardText_->_remove();
    textsAhead_.clear();
    Base_pop::_remove();
}
