/*
 * Takes a popup through repeated openings and closings until _remove ends it for good. Animations
 * are polled rather than waited for: play_loop has watchAnimation move MYTWEEN_STATUS on and run
 * the callbacks, then starts music that has come due. Only then does my_loop decide whether the
 * popup is busy, and that answer starts or stops its advert and the footer banner.
 */
#include "shell/Base_pop.h"

#include <stdexcept>
#include <utility>

#include "platform/display/Shape.h"
#include "shell/DummySprite.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/StatusManager.h"

namespace tween = rt::tween;

namespace {

constexpr double OFF_STAGE_X = 3000;
constexpr double FADE_SECONDS = 0.6;

}  // namespace

Base_pop::Base_pop(std::string_view manifestName) : MovieClip(manifestName) {
    setVisible(false);
    stop();
}

void Base_pop::_start() {
    if (isStart) return;
    isStart = true;
    if (autoChangePosition) setPosition(0, 0);
    setVisible(true);
    isEnd = false;
    // Asked once per opening; _startAD goes by this answer until the next one.
    isAdStartOK = main->adManager.api().sinsaCheck();
    addEvent();
    if (ad_) ad_->_reload_sec_over();
    startMusic();
}

void Base_pop::startMusic() {
    // Noted even when the popup has no music of its own. If the same piece already plays, it runs
    // on without a restart.
    BEFORE_BGM = main->soundMaster.api().getNowBGM();
    if (MY_BGM.empty() || MY_BGM == BEFORE_BGM) return;
    if (BGM_DELAY <= 0) {
        main->soundMaster.api().playBGM(MY_BGM);
        return;
    }
    // The tween only raises a flag that play_loop acts on, so a closing in between can still
    // cancel the music by clearing it.
    musicDelay_ = tween::serial({tween::wait(BGM_DELAY), tween::call(*this, [this] { musicDue_ = true; })});
    musicDelay_->play();
}

void Base_pop::_stop() {
    if (!isStart) return;
    isStart = false;
    if (autoChangePosition) setX(OFF_STAGE_X);
    setVisible(false);
    removeEvent();
    isEnd = true;
    // Without this reset, playStartTween would refuse to play an opening clip again, as it does
    // while the status is OPEN_END_TWEEN.
    MYTWEEN_STATUS = NONE_TWEEN;
    _stopAD();

    // The earlier music returns only if the opening's two names were set and different. _remove
    // sets removed_ before it calls _stop, so a popup being torn down brings nothing back.
    const bool swappedMusic = !BEFORE_BGM.empty() && !MY_BGM.empty() && BEFORE_BGM != MY_BGM;
    if (swappedMusic && isReplayBeforeBgm && !removed_) main->soundMaster.api().playBGM(BEFORE_BGM);
    // A delay left running would cut the next opening's short.
    if (musicDelay_) musicDelay_->stop();
    musicDue_ = false;
}

void Base_pop::play_loop() {
    if (removed_) return;
    // Comes before my_loop, so that a popup whose opening has just ended can take input in this
    // same tick.
    watchAnimation();
    if (std::exchange(musicDue_, false)) main->soundMaster.api().playBGM(MY_BGM);
    looped_ = false;
    busy = my_loop();
    _autoAdStarter();
}

// A tween takes precedence over a clip. With neither at hand the opening counts as over, so the
// popup does not stay locked.
bool Base_pop::isOpening() const {
    return sTween_ ? sTween_->isPlaying() : openClip_ && openClip_->isPlaying();
}

// eTween_ needs no null check, because playCloseTween sets CLOSE_TWEEN only when it exists and
// registTween never empties it.
void Base_pop::watchAnimation() {
    if (MYTWEEN_STATUS == OPEN_TWEEN && !isOpening()) {
        MYTWEEN_STATUS = OPEN_END_TWEEN;
        // The status has moved on and onOpened_ is empty before the call, so the callback may
        // start another animation with a callback of its own.
        if (const Callback callback = std::exchange(onOpened_, nullptr)) callback();
    } else if (MYTWEEN_STATUS == CLOSE_TWEEN && !eTween_->isPlaying()) {
        MYTWEEN_STATUS = CLOSE_END_TWEEN;
        if (const Callback callback = std::exchange(onClosed_, nullptr)) callback();
        // The callback may have closed the popup already; the check keeps an override of _stop
        // from running twice.
        if (isStart) _stop();
    }
}

bool Base_pop::my_loop() {
    if (std::exchange(looped_, true)) return true;
    if (!isStart || MYTWEEN_STATUS == OPEN_TWEEN || MYTWEEN_STATUS == CLOSE_TWEEN) return true;
    if (blackOut_ && blackOut_->isPlaying()) return true;
    // The counter must exceed 23, so update runs on the 24th idle frame, or sooner when
    // manager->wasUpdate is set. Busy ticks do not count. An override of update must call the
    // base, which alone resets the counter.
    if (++updateFrameCounter_ > UPDATE_SPAN || manager->wasUpdate) update();
    return false;
}

void Base_pop::removeEvent() {
    main->myClickManager->removeEventListenerAll(*this);
}

rt::TweenPtr Base_pop::createOpenTween(rt::DisplayObject& dialog, rt::DisplayObject* background, double targetY,
                                       double backgroundAlpha) {
    // For a targetY of 588 the dialog starts transparent at 646, reaches 610 after 0.3 seconds and
    // 588 after 0.6. It covers 36 and then 22, so it slows towards the end. The background takes
    // the same 0.6 seconds.
    const rt::TweenPtr rise = tween::serial({tween::set(dialog, {.y = targetY + 58, .alpha = 0}),
                                             tween::to(dialog, {.y = targetY + 22, .alpha = 0.8}, FADE_SECONDS / 2),
                                             tween::to(dialog, {.y = targetY, .alpha = 1}, FADE_SECONDS / 2)});
    if (!background) return rise;
    return tween::parallel({rise, tween::serial({tween::set(*background, {.alpha = 0}),
                                                 tween::to(*background, {.alpha = backgroundAlpha}, FADE_SECONDS)})});
}

rt::TweenPtr Base_pop::createCloseTween(rt::DisplayObject& dialog, rt::DisplayObject* background, double targetY) {
    const rt::TweenPtr fade = tween::to(dialog, {.y = targetY, .alpha = 0}, FADE_SECONDS);
    return background ? tween::parallel({fade, tween::to(*background, {.alpha = 0}, FADE_SECONDS)}) : fade;
}

void Base_pop::registTween(rt::TweenPtr open, rt::TweenPtr close) {
    if (open) sTween_ = std::move(open);
    if (close) eTween_ = std::move(close);
}

void Base_pop::registOpenMotionTween(rt::MovieClip& clip, int frame) {
    // Cleared because isOpening and playStartTween would otherwise prefer the tween to the clip.
    sTween_ = nullptr;
    openClip_ = &clip;
    openFrame_ = frame;
}

void Base_pop::registOpenMotionTween(rt::MovieClip& clip, std::string_view label) {
    registOpenMotionTween(clip, clip.frameOfLabel(label));
}

// An opening clip plays once per opening, while a tween may be played again. When this returns
// early, onOpened is neither kept nor called.
void Base_pop::playStartTween(Callback onOpened) {
    if (!sTween_ && (!openClip_ || MYTWEEN_STATUS == OPEN_END_TWEEN)) return;
    MYTWEEN_STATUS = OPEN_TWEEN;
    onOpened_ = std::move(onOpened);
    sTween_ ? sTween_->play() : openClip_->gotoAndPlay(openFrame_);
}

// Without a closing tween, _stop runs before onClosed. With one, watchAnimation calls onClosed
// first, while isStart is still true, and _stop after it.
void Base_pop::playCloseTween(Callback onClosed) {
    if (!eTween_) {
        _stop();
        if (onClosed) onClosed();
        return;
    }
    MYTWEEN_STATUS = CLOSE_TWEEN;
    onClosed_ = std::move(onClosed);
    eTween_->play();
}

void Base_pop::playBlackOut(double seconds, double startAlpha, double endAlpha, Callback onDone) {
    if (!black_) {
        black_ = std::make_shared<rt::Shape>();
        black_->graphics.beginFill(0x000000);
        black_->graphics.drawRect(0, -100, Main::stageWidth, Main::stageHeight + 200);
    }
    // Added again on each call, so that it lies over children added since the last fade.
    addChild(black_);
    black_->setAlpha(startAlpha);

    // Two fades running at once would both drive the same alpha.
    if (blackOut_) blackOut_->stop();
    blackOut_ = tween::to(*black_, {.alpha = endAlpha, .visible = true}, seconds);
    if (onDone) blackOut_ = tween::serial({blackOut_, tween::call(*this, std::move(onDone))});
    blackOut_->play();
}

void Base_pop::setDummySprite(const rt::Rectangle& area) {
    if (!dumySp_) dumySp_ = std::make_shared<DummySprite>();
    dumySp_->_start(*this, area);
}

// Neither object is owned. Both must stay alive until _remove clears ad_, through which the
// placeholder is used.
void Base_pop::registAd(IFAd* ad, rt::DisplayObject* placeholder) {
    if (!ad || !placeholder) throw std::logic_error("ADクラス、またはターゲットが存在しません");
    ad_ = ad;
    adPlaceholder_ = placeholder;
}

void Base_pop::_autoAdStarter() {
    if (removed_) return;
    IFAd& banner = main->ad_footer.api();
    // A popup that has just closed in its my_loop is not idle, whatever that answered.
    if (busy || !isStart) {
        _stopAD();
        // Only a banner that this popup stopped is started again; one that was already off stays
        // off.
        if (std::exchange(stoppedBanner_, false)) banner._start();
        return;
    }
    _startAD();
    if (autoBannerStop && banner.is_start()) {
        banner._stop();
        stoppedBanner_ = true;
    }
}

void Base_pop::_startAD() {
    // The flag turns true on the first idle tick even if no advert may run, so the attempt is not
    // repeated until _stopAD clears it.
    if (!std::exchange(isAdStart_, true) && isAdStartOK && ad_) ad_->_start(adPlaceholder_);
}

void Base_pop::_stopAD() {
    if (std::exchange(isAdStart_, false) && ad_) ad_->_stop();
}

void Base_pop::_chudan() {
    if (!musicDelay_ || !musicDelay_->isPlaying()) return;
    musicDelay_->skip();
    main->soundMaster.api().chudanBGM();
}

void Base_pop::_remove() {
    if (std::exchange(removed_, true)) return;
    _stop();
    // _stop returns at once for a closed popup, so the listeners are removed here for that case
    // too.
    removeEvent();
    if (dumySp_) dumySp_->_remove();
    // Closing leaves the animations running, so they are stopped before the children they move are
    // torn down.
    for (const rt::TweenPtr& animation : {sTween_, eTween_, blackOut_}) {
        if (animation) animation->stop();
    }
    onOpened_ = onClosed_ = nullptr;
    pm = nullptr;
    myScene = nullptr;
    ad_ = nullptr;
    tearDown(*this);
}
