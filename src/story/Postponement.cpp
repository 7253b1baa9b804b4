/*
 * Sells one more day for gems and offers a video beside it. Step 1 shows the offer and the video
 * panel; a paid purchase leads through showCompletion to step 2, where a tap closes the popup.
 * setup must run before _start, as it fills in the day counts and keeps the opener that plays the
 * video. Taps are stored as flags for my_loop, and a set reload_flg makes its next pass call
 * reload, so that gems, button and video panel match the manager's state.
 */
#include "story/Postponement.h"

#include <algorithm>
#include <string>
#include <utility>

#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/GameEvent.h"
#include "state/MyUtil.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace tween = rt::tween;

Postponement::Postponement()
    : Base_pop("Postponement"),
      first_dialog(child("first_dialog")),
      charge_mc(child("charge_mc")),
      comp_dialog(child("comp_dialog")) {
    setDummySprite();
    // These parts only display, so they must not catch taps. Clips also need their children
    // switched off, and the cast finds which parts are clips.
    for (const char* still : {"limit_mc1", "limit_mc2", "stock_txt1", "stock_txt2"}) {
        auto& part = first_dialog.child<rt::DisplayObject>(still);
        part.mouseEnabled = false;
        if (auto* clip = dynamic_cast<rt::MovieClip*>(&part)) clip->mouseChildren = false;
    }
    stockText1_ = std::make_unique<TextReplace>(first_dialog.child<rt::TextField>("stock_txt1"));
    stockText2_ = std::make_unique<TextReplace>(first_dialog.child<rt::TextField>("stock_txt2"));
    coolText_ = std::make_unique<TextReplace>(charge_mc.child<rt::TextField>("cool_mc.time_txt"));
    // The reward is a constant, so one temporary replacer is enough; the three above are kept
    // because their numbers change.
    TextReplace(charge_mc.child<rt::TextField>("reward_txt")).replace({{"XX", Pro::CM_REWARD_GEMS}});
}

Postponement::~Postponement() = default;

void Postponement::setup(PopManager& opener) {
    pm = &opener;
    // Both counts are capped at MAX_SHOWN. With 3 days left and a higher cap the dialog shows 3
    // and 4; at the cap both show the same number.
    const int limit = std::min(manager->daily->time_limit(), MAX_SHOWN);
    const int extended = std::min(limit + 1, MAX_SHOWN);
    const std::string newLimit = Utility::getColorHtmlText(std::to_string(extended), NEW_LIMIT_COLOR);
    first_dialog.child<rt::TextField>("limit_mc1.zan_txt").setText(std::to_string(limit));
    first_dialog.child<rt::TextField>("limit_mc2.zan_txt").setHtmlText(newLimit);
    // The completion dialog gets its count already here; the purchase does not compute it again.
    comp_dialog.child<rt::TextField>("limit_mc.zan_txt").setHtmlText(newLimit);
    showGems();
}

void Postponement::showGems() {
    const int gems = manager->gem();
    // Too few gems show a remainder of 0, never a negative number.
    const int after = std::max(gems - Pro::POSTPONE_DAY_COST, 0);
    stockText1_->replace({{"ZZZ", gems}, {"RRR", after}});
    stockText2_->replace({{"ZZZ", gems}, {"RRR", after}});
}

void Postponement::_start() {
    if (isStart) return;
    Base_pop::_start();
    first_dialog.setVisible(true);
    charge_mc.setVisible(true);
    comp_dialog.setVisible(false);
    step = 1;
    buttonFlg = NONE;
    _video_btn_flg = 0;
    reload_flg = false;
    // reload has to follow the base start and step = 1: refreshCoolTime returns early while
    // isStart is false, and the gem texts are refreshed only in step 1.
    reload();
    rt::DisplayObject& bg = child<rt::DisplayObject>("bg");
    for (rt::DisplayObject* part :
         {static_cast<rt::DisplayObject*>(&first_dialog), static_cast<rt::DisplayObject*>(&charge_mc), &bg}) {
        part->setAlpha(0);
    }
    // Taps count at once: the fade is no opening that holds them.
    fade_ =
        tween::parallel({tween::serial({tween::wait(0.2), tween::parallel({tween::to(first_dialog, {.alpha = 1}, 0.3),
                                                                           tween::to(charge_mc, {.alpha = 1}, 0.3)})}),
                         tween::to(bg, {.alpha = 0.6}, 0.3)});
    fade_->play();
}

void Postponement::_stop() {
    if (!isStart) return;
    if (fade_) fade_->stop();
    Base_pop::_stop();
}

void Postponement::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(first_dialog.child("do_btn"), {this, [this] { buttonFlg = DO; }});
    clicks.addEventListener(first_dialog.child("close_btn"), {this, [this] { buttonFlg = CLOSE; }});
    clicks.addEventListener(comp_dialog.child("close_btn"), {this, [this] { buttonFlg = CLOSE; }});
    clicks.addEventListener(charge_mc.child("view_btn"), {this, [this] { _video_btn_flg = 1; }});
    // Each of these three has its counterpart in removeEvent. A new one needs both, or the manager
    // keeps calling this popup after its events are removed.
    manager->addEventListener(GameEvent::UPDATE_GEMS, {this, &Postponement::onStateChanged});
    manager->addEventListener(GameEvent::UPDATE_CM_STATUS, {this, &Postponement::onStateChanged});
    manager->addEventListener(GameEvent::UPDATE_AD_COOL_SEC, {this, &Postponement::refreshCoolTime});
}

void Postponement::removeEvent() {
    Base_pop::removeEvent();
    if (!manager) return;
    manager->removeEventListener(GameEvent::UPDATE_GEMS, {this, &Postponement::onStateChanged});
    manager->removeEventListener(GameEvent::UPDATE_CM_STATUS, {this, &Postponement::onStateChanged});
    manager->removeEventListener(GameEvent::UPDATE_AD_COOL_SEC, {this, &Postponement::refreshCoolTime});
}

void Postponement::reload() {
    if (step == 1) {
        // The gems may have changed while it was open, by a video above all.
        showGems();
        rt::DisplayObject& button = first_dialog.child("do_btn");
        manager->gem() < Pro::POSTPONE_DAY_COST ? main->pro->toButtonDark(button) : main->pro->toButtonNormal(button);
    } else {
        // An update can still arrive after the purchase, and the video panel must stay hidden
        // then.
        charge_mc.setVisible(false);
    }
    // Exactly one of the two is made visible: the view button when a video is ready, otherwise the
    // waiting time.
    const bool video = manager->cm_statusFlg == StatusManager::AD_STATUS_AVAILABLE;
    charge_mc.child("view_btn").setVisible(video);
    charge_mc.child("cool_mc").setVisible(!video);
    refreshCoolTime();
}

void Postponement::refreshCoolTime() {
    if (!isStart || isRemoved()) return;
    const int seconds = std::max(manager->getCmCoolingSEC(), 0);
    coolText_->replace(Utility::getReplaceArrayToSecArray(MyUtil::secToArray(seconds)));
}

void Postponement::showCompletion() {
    first_dialog.setVisible(false);
    charge_mc.setVisible(false);
    comp_dialog.setVisible(true);
    comp_dialog.setAlpha(0);
    comp_dialog.setScaleX(0.4);
    comp_dialog.setScaleY(0.4);
    // The opening fade may still be running, since taps count during it, so it is stopped before
    // its handle is replaced.
    if (fade_) fade_->stop();
    fade_ = tween::parallel({tween::to(comp_dialog, {.scaleX = 1, .scaleY = 1}, 0.5, rt::ease::backOut),
                             tween::to(comp_dialog, {.alpha = 1}, 0.3)});
    fade_->play();
    step = 2;
    reload_flg = true;
}

void Postponement::play_loop() {
    Base_pop::play_loop();
    buttonFlg = NONE;
}

bool Postponement::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (std::exchange(reload_flg, false)) reload();
    SoundMaster& sound = *main->soundMaster;
    if (step == 1) {
        if (buttonFlg == DO) {
            // The darkened button still sends taps, so the price is checked again before anything
            // is changed.
            if (manager->gem() < Pro::POSTPONE_DAY_COST) {
                sound.playSE(SoundMaster::SE_CANCEL);
                return false;
            }
            sound.playSE(SoundMaster::SE_BUY);
            // The day and the payment are both in place before the save below, so the stored state
            // has both.
            manager->daily->extendZanDays(1);
            manager->setGem(manager->gem() - Pro::POSTPONE_DAY_COST);
            // Saved at once: a day paid for in gems is not lost to a crash before the day's end.
            manager->_save("期限を延長しました");
            showCompletion();
            return true;
        }
        if (buttonFlg == CLOSE) {
            sound.playSE(SoundMaster::SE_CANCEL);
            _stop();
            return true;
        }
        if (std::exchange(_video_btn_flg, 0)) {
            // The status is read again because it may have changed since the button was drawn.
            // This branch leaves the popup open while the opener is asked for the video.
            if (manager->cm_statusFlg == StatusManager::AD_STATUS_AVAILABLE && pm) pm->playDouga();
            return true;
        }
        return false;
    }
    if (buttonFlg != NONE) {
        sound.playSE(SoundMaster::SE_CANCEL);
        _stop();
        return true;
    }
    return false;
}

void Postponement::_remove() {
    if (isRemoved()) return;
    if (fade_) fade_->stop();
    Base_pop::_remove();
    stockText1_->_remove();
    stockText2_->_remove();
    coolText_->_remove();
}
