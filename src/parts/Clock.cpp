/*
 * Shows the game's time and day, and runs the banner that warns of the end of business. Events
 * only raise flags, and frameEnd turns these into one redraw per frame. Each redraw through update
 * also asks checkAlert whether a warning has fallen due. That check only queues a banner;
 * play_loop starts it, and later notes in a static field that it was seen, so that other clocks
 * don't repeat it.
 */
#include "parts/Clock.h"

#include <algorithm>

#include "media/SoundDG.h"
#include "media/TextReplace.h"
#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace {

constexpr int DAY_MAX = 99;
constexpr int NOTICE_FIRST_FRAME = 2;
constexpr int NOTICE_LAST_FRAME = 74;
/// The hand sweeps from −84° at the opening to +84° at the close.
constexpr double HAND_SWEEP = 168;

std::string twoDigits(int number) {
    std::string text = std::to_string(number);
    return text.size() < 2 ? "0" + text : text;
}

/// 5 for the last half hour, 4 for the last hour, 3 for the last two; 0 before.
int alertLevel(int minutesLeft) {
    // The narrowest limit is tested first, so 20 minutes gives 5 and not 3. Zero and negative
    // values also give 5; checkAlert sorts them out.
    if (minutesLeft <= 30) return 5;
    if (minutesLeft <= 60) return 4;
    if (minutesLeft <= 120) return 3;
    return 0;
}

}  // namespace

// Members are initialised in the header's order, so clip_ has to stay declared before its children
// and notice_mc_ before timeRp_.
Clock::Clock()
    : clip_(&addNew<rt::MovieClip>("Clock")),
      hari_(&clip_->child("hari")),
      clock_txt_(&clip_->child<rt::TextField>("clock_txt")),
      day_txt_(&clip_->child<rt::TextField>("day_plate.day_txt")),
      notice_mc_(&clip_->child("notice_mc")),
      timeRp_(std::make_unique<TextReplace>(notice_mc_->child<rt::TextField>("_in.time_txt"))) {
    Utility::toEnabled(*this);
    // Taller displays keep the clock at the top edge.
    if (main) clip_->setY(-main->pro->displayDifferHeight / 2.0);
    notice_mc_->addFrameScript(1, [this] {
        notice_mc_->stop();
        notice_mc_->setVisible(false);
    });
    notice_mc_->addFrameScript(NOTICE_FIRST_FRAME, [this] {
        SoundDG::playSE("MAP1Sound");
        notice_mc_->setVisible(true);
    });
    notice_mc_->addFrameScript(NOTICE_LAST_FRAME, [this] {
        notice_mc_->stop();
        notice_mc_->setVisible(false);
    });
    notice_mc_->gotoAndStop(1);
    update();
    showDay();
}

// Defined here because the header only forward-declares TextReplace, and unique_ptr needs the
// complete type to delete it.
Clock::~Clock() = default;

void Clock::update() {
    if (!main) return;
    show(manager->daily->hour(), manager->daily->minute());
    checkAlert();
}

void Clock::show(int hour, int minute) {
    _hour = hour;
    _minute = minute;
    clock_txt_->setText(twoDigits(hour) + ":" + twoDigits(minute));
    const int now = hour * 60 + minute;
    const int open = Pro::DAYSTART_HOUR * 60;
    // Halfway through the day gives 0°. HAND_SWEEP is a double and multiplies first, so the
    // division keeps its fraction.
    hari_->setRotation(-HAND_SWEEP / 2 + HAND_SWEEP * (now - open) / (DAILY_LAST_MINUTE - open));
}

void Clock::showDay() {
    if (!main) return;
    // The count starts at 0 for the first day: 0 shows 1, and 98 or more shows 99.
    day_txt_->setText(std::to_string(std::min(manager->daily->chapterDayCount() + 1, DAY_MAX)));
}

// At 20:00, 1260 - 1200 leaves 60 minutes, which is level 4. It is queued unless that level or a
// higher one was seen, or the same level was already started here or is waiting.
void Clock::checkAlert() {
    const int left = DAILY_LAST_MINUTE - (_hour * 60 + _minute);
    const int level = alertLevel(left);
    if (left <= 0 || level == 0 || notice_time_flg == NOTICE_SHUTDOWN || ALERT_FIN_FLGS >= level) return;
    if (level == ALERT_FLGS || level == pendingLevel_) return;
    pendingMinutesLeft_ = left;
    // A banner that is up keeps its text; the waiting one writes its own when it starts.
    if (!notice_mc_->visible()) writeTimeLeft(left);
    notice_time_flg = NOTICE_PENDING;
    pendingLevel_ = level;
}

void Clock::writeTimeLeft(int minutesLeft) {
    if (timeRp_) timeRp_->replace(Utility::getReplaceArrayToSecArray(MyUtil::secToArray(minutesLeft * 60)));
}

void Clock::play_loop() {
    if (!clip_) return;
    if (notice_time_flg == NOTICE_PENDING) {
        notice_time_flg = NOTICE_NONE;
        ALERT_FLGS = pendingLevel_;
        // Written again because checkAlert leaves the text alone while an earlier banner is up.
        writeTimeLeft(pendingMinutesLeft_);
        notice_mc_->gotoAndPlay(NOTICE_FIRST_FRAME);
    }
    if (notice_mc_->currentFrame() > NOTICE_SEEN_FRAME && ALERT_FIN_FLGS != ALERT_FLGS) ALERT_FIN_FLGS = ALERT_FLGS;
}

void Clock::shift(int minutes) {
    if (!main) return;
    // The start time is taken once, so each call counts from the same base. From 10:50, a shift of
    // 25 gives a total of 75 and shows 11:15.
    if (!_shifting) {
        _hour_tmp = manager->daily->hour();
        _minute_tmp = manager->daily->minute();
        _shifting = true;
    }
    const int total = _minute_tmp + minutes;
    const int hour = _hour_tmp + total / 60;
    show(hour, hour >= Pro::DAYEND_HOUR ? 0 : total % 60);
}

void Clock::noticeShutdown() {
    if (!clip_) return;
    notice_mc_->gotoAndStop(1);
    // This value blocks both ends: checkAlert queues nothing more, and play_loop starts only what
    // is NOTICE_PENDING.
    notice_time_flg = NOTICE_SHUTDOWN;
}

void Clock::addEvents() {
    if (!main || listening_) return;
    listening_ = true;
    manager->addEventListener(GameEvent::UPDATE_TIME, {this, &Clock::onTime});
    manager->addEventListener(GameEvent::CHANGE_CHAPTER, {this, &Clock::onChapter});
}

void Clock::removeEvents() {
    if (!main || !listening_) return;
    listening_ = false;
    manager->removeEventListener(GameEvent::UPDATE_TIME, {this, &Clock::onTime});
    manager->removeEventListener(GameEvent::CHANGE_CHAPTER, {this, &Clock::onChapter});
}

void Clock::frameEnd() {
    // During a shift the flag stays raised, so the game's time can't overwrite the animated one;
    // the redraw follows after shiftEnd.
    if (update_flg == 1 && !_shifting) {
        update_flg = 0;
        update();
    }
    if (update_c_flg == 1) {
        update_c_flg = 0;
        showDay();
    }
}

void Clock::_remove() {
    removeEvents();
    if (timeRp_) timeRp_->_remove();
    timeRp_.reset();
    // play_loop and noticeShutdown test this pointer and do nothing from here on.
    clip_ = nullptr;
    SpriteEX::_remove();
}
