/*
 * Shows one advert page over the game, either on request through _start or after an idle time
 * counted in frames by tick. Touches on the root set the count back to zero, and reaching the
 * limit leads to _start_houchi. Both ways of opening close the other overlays, pause the hub's
 * units and listen to the close button. Hiding goes through _stop, which reports the end once per
 * display. _ini has to run before any start, because it creates the advert unit and sets the area
 * and button pointers.
 */
#include "ads/BaseInterAdMC.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "media/SoundMaster.h"
#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace {

/// The interstitial's page: the advert hub's units all reload every minute, and so does this one.
constexpr int RELOAD_SEC = 60;

}  // namespace

BaseInterAdMC::BaseInterAdMC(std::string_view manifestName, Main& main, AdManager& adManager, std::string pageUrl)
    : MovieClip(manifestName), url(std::move(pageUrl)), main_(main), adManager_(adManager) {
    stop();
    setVisible(false);
    // Ticks from construction on; change_flg starts at 1, so the first unpaused tick registers the
    // touch handlers.
    addEventListener(rt::Event::ENTER_FRAME, {this, &BaseInterAdMC::tick});
}

BaseInterAdMC::~BaseInterAdMC() {
    // The root's listeners point to this object, so they have to go before it does.
    removeIdleHandlers();
}

void BaseInterAdMC::_ini(rt::DisplayObject& adArea, rt::DisplayObject& closeButton) {
    ad_dummyddd_ = &adArea;
    close_btn_dd_ = &closeButton;
    ad = std::make_unique<Ad>(main_, adManager_, url, RELOAD_SEC, static_cast<int>(adArea.width()),
                              static_cast<int>(adArea.height()));
    // The first load begins now, ahead of any display.
    ad->_reload();
    ad->shurui = 1;
    ad->_set_position(adArea);
}

// Applies a pending handler change, then counts one idle frame. While the app is paused both wait:
// the count keeps its value and change_flg stays pending.
void BaseInterAdMC::tick() {
    if (main_.chudanFlg == 1) return;
    if (change_flg == 1) {
        adManager_.houchiFPSCntNow = 0;
        change_flg = 0;
        // Removing first keeps a single registration when the idle display is switched on twice in
        // a row.
        removeIdleHandlers();
        addIdleHandlers();
    }
    if (change_flg == 2) {
        change_flg = 0;
        adManager_.houchiFPSCntNow = 0;
        removeIdleHandlers();
    }
    if (dispFlg == 1) return;
    // A limit of 0 means no idle display. In these cases the count is held, not reset. An open
    // wall does not hold it; the idle display closes the wall instead.
    if (adManager_.houchiFPSCntMax == 0 || !adManager_.houchiOn || !adManager_.sinsaCheck() ||
        adManager_._is_disp_jishaZengamen()) {
        return;
    }
    ++adManager_.houchiFPSCntNow;
    // Greater-or-equal matters when the limit is lowered: with a count of 500 and a new limit of
    // 300, the next tick opens the display.
    if (adManager_.houchiFPSCntNow >= adManager_.houchiFPSCntMax && _start_houchi()) {
        adManager_.houchiFPSCntNow = 0;
        adManager_.warapCallInterFunctionStart(false, AdManager::INTER_IDLE);
    }
}

// The idle count listens beside whatever else listens to the root's touches, never in place of it.
void BaseInterAdMC::addIdleHandlers() {
    main_.addEventListener(rt::PointerEvent::DOWN, {this, &BaseInterAdMC::onTouch}, true);
    main_.addEventListener(rt::PointerEvent::MOVE, {this, &BaseInterAdMC::onTouch}, true);
}

void BaseInterAdMC::removeIdleHandlers() {
    main_.removeEventListener(rt::PointerEvent::DOWN, {this, &BaseInterAdMC::onTouch}, true);
    main_.removeEventListener(rt::PointerEvent::MOVE, {this, &BaseInterAdMC::onTouch}, true);
}

void BaseInterAdMC::onTouch() {
    adManager_.houchiFPSCntNow = 0;
}

bool BaseInterAdMC::_start() {
    if (!adManager_.sinsaCheck()) return false;
    houtiDisp = 0;
    // Already on display: the others are closed and paused again, but nothing is shown anew.
    if (dispFlg == 1) {
        adManager_._stop_jishaWall();
        adManager_._stop_jishaZengamen();
        adManager_._adChudanAll();
        return true;
    }
    ad->_reload_sec_over();
    adManager_._stop_jishaWall();
    adManager_._stop_jishaZengamen();
    adManager_._adChudanAll();
    dispFlg = 1;
    show();
    listenToCloseButton();
    return true;
}

// Does not test dispFlg itself; tick calls it only when nothing is showing.
bool BaseInterAdMC::_start_houchi() {
    if (!adManager_.sinsaCheck()) return false;
    adManager_.houchiFPSCntNow = 0;
    ad->_reload_sec_over();
    listenToCloseButton();
    adManager_._stop_jishaWall();
    adManager_._stop_jishaZengamen();
    adManager_._adChudanAll();
    show();
    // houtiDisp marks that this display paused the music, which tells _tap to start it again.
    dispFlg = houtiDisp = 1;
    main_.soundMaster->chudanBGM();
    return true;
}

void BaseInterAdMC::show() {
    setVisible(true);
    ad->_start(ad_dummyddd_);
    main_.addChild(*this);
}

void BaseInterAdMC::listenToCloseButton() {
    MyClickManager& clicks = *main_.myClickManager;
    // The button is registered at each opening; without the removal, handlers could pile up and
    // one tap would run _tap several times.
    clicks.removeEventListener(*close_btn_dd_);
    clicks.addEventListener(*close_btn_dd_, {this, &BaseInterAdMC::_tap});
}

void BaseInterAdMC::_tap() {
    // Tested before the stop, because _stop clears houtiDisp.
    if (houtiDisp == 1) main_.soundMaster->rePlayBGM();
    _stop_and_ad_active();
}

void BaseInterAdMC::_stop() {
    // The hub calls this whenever another overlay opens, so without the guard the end callback
    // would run for a display that never began.
    if (dispFlg != 1) return;
    setVisible(false);
    ad->_stop();
    // Cleared before the end callback, so that the callback finds the interstitial closed and a
    // display it opens is not wiped out afterwards.
    dispFlg = houtiDisp = 0;
    adManager_.houchiFPSCntNow = 0;
    adManager_.wrapCallInterFunctionEnd();
}

void BaseInterAdMC::_stop_and_ad_active() {
    _stop();
    adManager_._adActiveAll();
}

// The hub's switch changes at once, but the touch handlers change at the next unpaused tick. Of
// several calls before that tick, the last one counts.
void BaseInterAdMC::setHouchiOn(bool on) {
    adManager_.houchiOn = on;
    if (on) {
        change_flg = 1;
    } else {
        adManager_.houchiFPSCntNow = 0;
        change_flg = 2;
    }
}

void BaseInterAdMC::setChudanFukkiOn(bool on) {
    adManager_.chudanFukkiOn = on;
}

bool BaseInterAdMC::getChudanFukkiOn() const {
    return adManager_.chudanFukkiOn;
}

void BaseInterAdMC::setHouchiDispSec(int seconds) {
    // Turns seconds into frames: 60 seconds at an fps of 30 make 1800. Zero switches the idle
    // display off.
    adManager_.houchiFPSCntMax = seconds * main_.fps;
}

void BaseInterAdMC::clear() {
    adManager_.kirikaeCntNow = 0;
    adManager_.lastCMTime = rt::runtime().time().epochSeconds();
    adManager_.houchiFPSCntNow = 0;
}
