/*
 * Runs the job popup as a chain of steps. setup works out hours and pay and must come before
 * _start, which opens with either the offer or the refusal. After that my_loop moves step on, when
 * the player passes a line of text, when a button was pressed or when the work clip reaches its
 * end. Click listeners only note the button in buttonFlg, and my_loop alone acts on it. Time and
 * money change in startWork alone; the thanks and the reward dialog merely show what is already
 * booked.
 */
#include "story/AlbeitCheck.h"

#include <cmath>

#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/NPCTextLayer.h"
#include "media/SoundMaster.h"
#include "parts/Clock.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/AlbeitData.h"
#include "state/MyUtil.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace tween = rt::tween;

namespace {

constexpr double STEP_HOURS = 0.5;
constexpr int DAY_END_MINUTE = Pro::DAYEND_HOUR * 60;
/// The dialogue box stands low, and moves up to leave the offer room below it.
constexpr double BOX_LOW_Y = 860;
constexpr double BOX_HIGH_Y = 540;
constexpr double SLIDE_IN = 200;
constexpr double RISE = 80;

}  // namespace

AlbeitCheck::AlbeitCheck()
    : Base_pop("AlbeitCheck"),
      dialog(child("dialog")),
      working(child("working")),
      reward_dialog(child("reward_dialog")),
      clock_mc(child<Clock>("clock_mc")) {
    setDummySprite();
    textlayer = std::make_shared<NPCTextLayer>();
    textlayer->name = "textlayer";
    // Inserted at the index of the work clip, which moves one up, so the work is drawn over the
    // text layer.
    addChildAt(textlayer, getChildIndex(working));
    textlayer->_stop();
    offerMoney_ = std::make_unique<LinkedTextFieldIcon>(
        dialog.child("moneyICON"), dialog.child<rt::TextField>("money_txt"), rt::TextField::AutoSize::Center);
    rewardMoney_ = std::make_unique<LinkedTextFieldIcon>(reward_dialog.child("moneyICON"),
                                                         reward_dialog.child<rt::TextField>("money_txt"),
                                                         rt::TextField::AutoSize::Center);
    // The resting places are kept because the tweens start the dialogs away from them and must
    // bring them back.
    dialogX_ = dialog.x();
    rewardY_ = reward_dialog.y();
    working.gotoAndStop(1);
    // The work's own scripts: the worker stands ready, sets off at 33 and stops with the clip.
    working.addFrameScript(2, [this] { working.child("sigoto").gotoAndStop(1); });
    working.addFrameScript(33, [this] { working.child("sigoto").gotoAndPlay("susumu"); });
    working.addFrameScript(working.totalFrames(), [this] {
        working.stop();
        working.child("sigoto").stop();
    });
}

AlbeitCheck::~AlbeitCheck() = default;

std::string AlbeitCheck::workTimeHtml(double hours) {
    // 0.5 gives only the minutes part, 30, and 2 gives only the hours part; zero hours give an
    // empty string.
    const int whole = static_cast<int>(std::floor(hours));
    const int minutes = static_cast<int>((hours - whole) * 60);
    std::string html;
    if (whole > 0) html += Utility::getColorHtmlText(std::to_string(whole), TIME_COLOR) + "時間";
    if (minutes > 0) html += Utility::getColorHtmlText(std::to_string(minutes), TIME_COLOR) + "分";
    return html;
}

// Puts the unit right behind the amount. It needs the amount's final width, so setup calls it
// after the pay has been written.
void AlbeitCheck::placeUnit(rt::MovieClip& panel) {
    const auto& amount = panel.child<rt::TextField>("money_txt");
    rt::DisplayObject& unit = panel.child("tanni_mc");
    unit.setX(amount.x() + amount.width() + unit.width() / 2);
}

void AlbeitCheck::setup(const AlbeitData& job) {
    const DailyData& daily = *manager->daily;
    const int left = DAY_END_MINUTE - (daily.hour() * 60 + daily.minute());
    workTime = job.workTime;
    while (workTime > 0 && left < workTime * 60) workTime -= STEP_HOURS;
    // The pay shrinks with the hours and is floored to tens: 1000 for 4 hours becomes 625 for 2.5,
    // paid as 620. A job without hours pays 0, which also avoids a division by zero.
    reward = job.workTime > 0 ? std::floor(job.reward * workTime / job.workTime / 10) * 10 : 0;
    // Pay below ten is floored to 0, so such an offer is refused as well.
    _isNotEnoughTime = workTime <= 0 || reward <= 0;

    portrait_ = main->bitmapDataMaster->getBitmapData(job.image);
    speaker_ = job.name;
    offerLine_ = job.text;
    dialog.child<rt::TextField>("time_txt").setHtmlText(workTimeHtml(workTime));
    const std::string pay = MyUtil::numberFormat(reward);
    offerMoney_->setText(pay);
    rewardMoney_->setText(pay);
    placeUnit(dialog);
    placeUnit(reward_dialog);
}

void AlbeitCheck::_start() {
    if (isStart) return;
    Base_pop::_start();
    clock_mc.update();
    // The pause ends in startWork when the job is taken, and in _stop for a cancel or a refusal.
    manager->daily->TIME_PAUSE = true;
    main->soundMaster->playSE(SoundMaster::SE_LUPE);
    dialog.setVisible(false);
    reward_dialog.setVisible(false);
    working.gotoAndStop(1);
    working.setVisible(false);
    textlayer->npcTextDialog().setY(BOX_LOW_Y);
    // Zero means that no roll is under way, so a roll left over from an earlier showing can't go
    // on.
    rollFrames_ = 0;
    if (_isNotEnoughTime) {
        step = REFUSAL_LINE;
        say(REFUSAL);
    } else {
        step = OFFER_LINE;
        say(offerLine_);
    }
}

void AlbeitCheck::say(const std::string& line) {
    textlayer->playText(portrait_, speaker_, line);
}

void AlbeitCheck::_stop() {
    if (!isStart) return;
    if (manager) manager->daily->TIME_PAUSE = false;
    textlayer->_stop();
    // Both motions may still be running when the popup closes, and would go on moving the box and
    // the dialogs.
    for (const rt::TweenPtr& motion : {motion_, boxDown_}) {
        if (motion) motion->stop();
    }
    clock_mc.shiftEnd();
    Base_pop::_stop();
}

void AlbeitCheck::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(dialog.child("done_btn"), {this, [this] { buttonFlg = DONE; }});
    clicks.addEventListener(dialog.child("cancel_btn"), {this, [this] { buttonFlg = CANCEL; }});
    clicks.addEventListener(reward_dialog.child("ok_btn"), {this, [this] { buttonFlg = DONE; }});
    clock_mc.addEvents();
}

void AlbeitCheck::removeEvent() {
    Base_pop::removeEvent();
    clock_mc.removeEvents();
}

void AlbeitCheck::play_loop() {
    Base_pop::play_loop();
    // Cleared after every pass, so a press made during one step can't answer a later one.
    buttonFlg = NONE;
}

void AlbeitCheck::frameEnd() {
    clock_mc.frameEnd();
    textlayer->frameEnd();
}

// Spreads the worked minutes over the frames of the work clip. The last frame drops the shift and
// updates the clock itself.
void AlbeitCheck::rollClock() {
    if (rollFrames_ <= 0) return;
    ++rollFrame_;
    if (rollFrame_ >= rollFrames_) {
        rollFrames_ = 0;
        clock_mc.shiftEnd();
        clock_mc.update();
        return;
    }
    // Multiplying first keeps the whole-number division useful: 150 minutes at frame 50 of 100
    // give 75, while 50 / 100 alone would be 0.
    clock_mc.shift(rollMinutes_ * rollFrame_ / rollFrames_);
}

// Books the whole job at once, before the work is seen. The save comes after both the time and the
// money have changed, so it holds the two together, and closing the popup during the work loses no
// pay.
void AlbeitCheck::startWork() {
    DailyData& daily = *manager->daily;
    daily.TIME_PAUSE = false;
    main->soundMaster->playSE(SoundMaster::SE_CLICK);
    step = WORKING;
    rollMinutes_ = static_cast<int>(std::lround(workTime * 60));
    // The roll lasts as many frames as the work clip, so the clock and the worker finish at about
    // the same time.
    rollFrames_ = working.totalFrames();
    rollFrame_ = 0;
    clock_mc.shift(0);
    daily.advanceTime(rollMinutes_);
    // The pay is the day's takings too, so that the ledger adds up to the money held.
    daily.setMoney(daily.money() + reward);
    daily.setTotalSales(daily.totalSales() + reward);
    manager->_save("アルバイトしました");
    working.setVisible(true);
    working.gotoAndPlay(2);
    // The box goes back down two seconds into the work, ready for the thanks line.
    boxDown_ = tween::serial({tween::wait(2), tween::to(textlayer->npcTextDialog(), {.y = BOX_LOW_Y}, 0.2)});
    boxDown_->play();
    dialog.setVisible(false);
}

bool AlbeitCheck::my_loop() {
    if (Base_pop::my_loop()) return true;
    rollClock();
    textlayer->play_loop();
    SoundMaster& sound = *main->soundMaster;
    // The step set here is already seen by the switch below in the same pass, so its cases must
    // check that their dialog has arrived.
    if (textlayer->isCallNext()) {
        if (step == OFFER_LINE) {
            step = OFFER;
            dialog.setX(dialogX_ + SLIDE_IN);
            dialog.setAlpha(0);
            motion_ = tween::serial({tween::to(textlayer->npcTextDialog(), {.y = BOX_HIGH_Y}, 0.2),
                                     tween::set(dialog, {.visible = true}),
                                     tween::to(dialog, {.x = dialogX_, .alpha = 1}, 0.3, rt::ease::cubicOut)});
            motion_->play();
        } else if (step == REFUSAL_LINE) {
            _stop();
            return true;
        } else if (step == THANKS_LINE) {
            textlayer->_stop();
            reward_dialog.setY(rewardY_ + RISE);
            reward_dialog.setAlpha(0);
            reward_dialog.setVisible(true);
            motion_ = tween::parallel({tween::to(reward_dialog, {.y = rewardY_, .alpha = 1}, 0.3, rt::ease::cubicOut),
                                       tween::serial({tween::wait(0.2), tween::call(*this, [] {
                                                          SoundMaster::playSE(SoundMaster::SE_E11);
                                                      })})});
            motion_->play();
            step = REWARD;
        }
    }
    switch (step) {
        case OFFER:
            // A press counts only once the dialog rests exactly at dialogX_. The slide must
            // therefore end on that very value, or neither button would ever work.
            if (!dialog.visible() || dialog.x() != dialogX_) break;
            if (buttonFlg == DONE) {
                startWork();
            } else if (buttonFlg == CANCEL) {
                sound.playSE(SoundMaster::SE_CANCEL);
                _stop();
            }
            break;
        case WORKING:
            if (working.currentFrame() >= working.totalFrames()) {
                working.setVisible(false);
                step = THANKS_LINE;
                say(THANKS);
            }
            break;
        case REWARD:
            // The alpha test ignores presses while the reward dialog is still fading in.
            if (buttonFlg == DONE && reward_dialog.alpha() >= 1) {
                sound.playSE(SoundMaster::SE_CLICK);
                _stop();
            }
            break;
        default:
            break;
    }
    return true;
}

void AlbeitCheck::_remove() {
    if (isRemoved()) return;
    // Comes first because _stop still uses the text layer and the clock.
    _stop();
    textlayer->_remove();
    clock_mc._remove();
    offerMoney_->destroy();
    rewardMoney_->destroy();
    portrait_ = nullptr;
    Base_pop::_remove();
}
