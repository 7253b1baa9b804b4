/*
 * Drives one advert page in a web view through a set of int flags. ngFlg and compFlg tell how the
 * last load ended, load_chu_flg that one is running, StartFlg that the unit is wanted and
 * chudanFlg that it is paused. _reload starts a load, onComplete or onError judges it, and the
 * view is then moved to its rectangle or off the screen, with DISPLAY_OK or DISPLAY_NG telling
 * listeners. The timer's ticks repeat loads, and overlays known to AdManager turn a showing into a
 * pause.
 */
#include "ads/Ad.h"

#include <cmath>
#include <stdexcept>

#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "platform/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/event/ErrorEvent.h"
#include "platform/net/URLVariables.h"
#include "platform/time/TimeSource.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/WebView.h"
#include "shell/Main.h"
#include "state/MyUtil.h"

namespace {

constexpr double PARKED = -1000;
constexpr double HIDDEN_Y = -2000;
/// A placement further off the stage than this is none.
constexpr int OFF_LIMIT = -200;

}  // namespace

// The period is kept in whole ticks and the remainder is dropped: 45 s becomes 4 ticks, which is
// 40 s. The page's size is kept apart from the placement, for use while the unit has none.
Ad::Ad(Main& main, AdManager& adManager, std::string pageUrl, int reloadSec, int width, int height)
    : adUrl(std::move(pageUrl)),
      reload_sec(reloadSec / 10),
      url_width(width),
      url_height(height),
      main_(main),
      adManager_(adManager) {
    if (reloadSec < MIN_RELOAD_SEC) throw std::invalid_argument("AD ERROR:リロード秒数は30秒以上にしてください");
    makeView(url_width, url_height);
}

Ad::~Ad() {
    disposeView();
}

bool Ad::isNgTitle(const std::string& title) {
    return title.empty() || title.find("404") != std::string::npos || title.find("Not") != std::string::npos ||
           title.find("ページが") != std::string::npos;
}

void Ad::_set_position(const rt::DisplayObject& object) {
    // The placeholder's drawn area on the stage, wherever its drawing lies about its own origin.
    const rt::Rectangle area = object.getBounds(rt::runtime().stage());
    _set_position_old(area.x, area.y, area.width, area.height);
}

// Fractions are cut toward zero, so -0.5 becomes 0. A unit that is not started, not loaded or
// paused is moved too, but to its hidden place.
void Ad::_set_position_old(double x, double y, double width, double height) {
    adX = static_cast<int>(std::trunc(x));
    adY = static_cast<int>(std::trunc(y));
    adW = static_cast<int>(std::trunc(width));
    adH = static_cast<int>(std::trunc(height));
    if (StartFlg == 1 && is_conmplete() && chudanFlg == 0) {
        show();
    } else {
        hide();
    }
}

void Ad::_setOnlyStageHeader() {
    _set_position_old(0, 0, main_.displayWidth, 100);
}

void Ad::_setOnlyStageFotter() {
    _set_position_old(0, Main::stageHeight - 100, main_.displayWidth, 100);
}

// The stage is taken as centred on the display, so half of the difference lies before its origin:
// a display 80 wider than the stage gives x = -40.
void Ad::_setOnlyDisplayHeader() {
    _set_position_old(-(main_.displayWidth - Main::stageWidth) / 2.0, -(main_.displaynHeight - Main::stageHeight) / 2.0,
                      main_.displayWidth, 100);
}

// The lower edge lies half of the extra height below the stage. With a display 60 taller than the
// stage, the band starts at stageHeight + 30 - 100.
void Ad::_setOnlyDisplayFotter() {
    _set_position_old(-(main_.displayWidth - Main::stageWidth) / 2.0,
                      Main::stageHeight + (main_.displaynHeight - Main::stageHeight) / 2.0 - 100, main_.displayWidth,
                      100);
}

void Ad::_setStageHeader() {
    _setOnlyStageHeader();
    _reload_sec_over();
}

void Ad::_setStageFotter() {
    _setOnlyStageFotter();
    _reload_sec_over();
}

void Ad::_setDisplayHeader() {
    _setOnlyDisplayHeader();
    _reload_sec_over();
}

void Ad::_setDisplayFotter() {
    _setOnlyDisplayFotter();
    _reload_sec_over();
}

void Ad::_reload() {
    // Reset even when no load follows, so that the tick counts a new period from this attempt.
    timerCnt = 0;
    if (!webView) return;
    // A load that never reports back would otherwise block every later one through the test below.
    if (load_chu_flg == 1 && rt::runtime().time().nowMs() - load_time >= LOAD_GIVE_UP_MS) {
        webView->stop();
        load_chu_flg = 0;
    }
    if (load_chu_flg == 1) return;
    try {
        // From here until onComplete the unit counts as having no good page, so is_conmplete is
        // false while it loads.
        ngFlg = compFlg = 0;
        // The id goes into the address encoded, so that no id can add keys of its own to the query.
        adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandomQuery(1, 1000)) + "&" +
                    rt::URLVariables{{{"ad_id", adManager_.ad_id}}}.encode();
        // adUrl_ram must stay exactly what is loaded, since AdLinks::leaves compares it with the
        // view's location. AdLinks::baseOf cuts at "&xram=" to get adUrl back, so that key has to
        // come first.
        load_chu_flg = 1;
        load_time = rt::runtime().time().nowMs();
        webView->loadURL(adUrl_ram);
    } catch (const std::exception&) {
        hide();
        dispatch(DISPLAY_NG);
        ngFlg = 1;
    }
}

void Ad::_reload_sec_over() {
    if (ngFlg == 1 || ngFlg == 99 || timerCnt >= reload_sec) _reload();
}

void Ad::_start(const rt::DisplayObject* object) {
    if (object) _set_position(*object);
    // An unplaced unit still has x = -1000 and no size, so it ends here without being marked as
    // started.
    if (adX < OFF_LIMIT || adY < OFF_LIMIT || adW < 1 || adH < 1) return;
    StartFlg = start_reload_flg = 1;
    // A first load still in flight fits neither branch. StartFlg is set by now, so onComplete
    // shows the page when it arrives.
    if (webView && is_conmplete()) {
        if (!blocked()) {
            // Shown even while paused: the pause mark stays until a resume or a stop.
            show();
        } else if (chudanFlg == 0) {
            _chudan();
        } else {
            hide();
            dispatch(DISPLAY_NG);
        }
    } else if (ngFlg == 1 || ngFlg == 99) {
        if (!webView) makeView(adW, adH);
        _reload();
    }
    if (reload_sec > 0 && timerFlg == 0) {
        if (!timer) timer = std::make_unique<rt::Timer>(TICK_MS, 0, [this] { onTick(); });
        timer->start();
        timerFlg = 1;
    }
}

void Ad::_start_no_reload(const rt::DisplayObject& object) {
    _start(&object);
    // Cleared after the call, because _start sets it to 1.
    start_reload_flg = 0;
}

void Ad::_stop() {
    StartFlg = chudanFlg = 0;
    dispatch(DISPLAY_NG);
    hide();
    // The timer itself goes on. While StartFlg is 0 onTick skips the periodic reload, but it still
    // retries a page that failed.
    timerFlg = 0;
}

void Ad::_chudan() {
    if (adManager_.fukki_no_ad == 1) {
        // A video is starting: its player takes the memory that the view held.
        disposeView();
    } else {
        hide();
    }
    dispatch(DISPLAY_NG);
    // Without a started timer no pause mark is set.
    if (timerFlg == 1) chudanFlg = 1;
}

void Ad::_onActive() {
    chudanFlg = 0;
    if (!webView) {
        makeView(url_width, url_height);
        if (StartFlg == 1) _reload();
    } else if (StartFlg == 1 && is_conmplete()) {
        show();
    } else if (StartFlg == 1 && (ngFlg == 1 || ngFlg == 99)) {
        // Parking restores the page's own size for the load; onComplete then places the view.
        place(Spot::Parked);
        _reload();
    } else {
        place(Spot::Parked);
    }
    // onTick stops the timer while the app is suspended, so a unit that had it running needs it
    // started again here.
    if (timerFlg == 1 && timer && !timer->running()) timer->start();
}

// The load flags describe the view's content, so they start over with each new view: 99 makes the
// next _start or _reload_sec_over load.
void Ad::makeView(int width, int height) {
    ngFlg = 99;
    compFlg = load_chu_flg = 0;
    webView = rt::WebView::create();
    webView->setViewPort({PARKED, PARKED, static_cast<double>(width), static_cast<double>(height)});
    webView->setStage(&rt::runtime().stage());
    webView->addEventListener(rt::Event::COMPLETE, {this, &Ad::onComplete});
    webView->addEventListener(rt::ErrorEvent::IO_ERROR, {this, &Ad::onError});
    webView->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, {this, &Ad::onLocationChanging});
}

// A second call does nothing, so the destructor may follow a pause that already took the view. The
// listeners go first, so that disposing cannot call back into this unit.
void Ad::disposeView() {
    if (!webView) return;
    ngFlg = 99;
    compFlg = load_chu_flg = 0;
    webView->removeEventListener(rt::Event::COMPLETE, {this, &Ad::onComplete});
    webView->removeEventListener(rt::ErrorEvent::IO_ERROR, {this, &Ad::onError});
    webView->removeEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, {this, &Ad::onLocationChanging});
    webView->dispose();
    webView.reset();
}

// Hidden keeps the unit's x and size and changes y alone; Parked uses the page's size, away from
// the stage in both directions.
void Ad::place(Spot spot) {
    if (!webView) return;
    const auto [x, y, width, height] = [&]() -> std::array<int, 4> {
        switch (spot) {
            case Spot::Placed:
                return {adX, adY, adW, adH};
            case Spot::Hidden:
                return {adX, static_cast<int>(HIDDEN_Y), adW, adH};
            case Spot::Parked:
                break;
        }
        return {static_cast<int>(PARKED), static_cast<int>(PARKED), url_width, url_height};
    }();
    // A unit never placed has no size of its own yet: it keeps the page's.
    webView->setViewPort({static_cast<double>(x), static_cast<double>(y),
                          static_cast<double>(width > 0 ? width : url_width),
                          static_cast<double>(height > 0 ? height : url_height)});
}

void Ad::show() {
    place(Spot::Placed);
    dispatch(DISPLAY_OK);
}

void Ad::hide() {
    place(Spot::Hidden);
}

bool Ad::blocked() const {
    // The interstitial's own unit has shurui 1 and skips the last test, or its own overlay would
    // keep it from showing.
    return adManager_._is_disp_jishaZengamen() || adManager_._is_disp_jishaWall() ||
           (shurui == 0 && adManager_._is_disp_interAdMC());
}

void Ad::onComplete() {
    load_chu_flg = 0;
    if (!webView) return;
    // After a failure a late completion does not make the page good; the next _reload clears the
    // mark.
    if (ngFlg == 1) return hide();
    const std::string& title = webView->title();
    // A later completion after a good one, such as that of a picture the page added.
    if (compFlg == 1 && title.empty()) return;
    if (isNgTitle(title)) {
        ngFlg = 1;
        hide();
        return dispatch(DISPLAY_NG);
    }
    // Only 0 is replaced, so another value set elsewhere is kept.
    if (adManager_.checkOKFlg == 0) adManager_.checkOKFlg = 1;
    ngFlg = 0;
    compFlg = 1;
    if (StartFlg == 1 && chudanFlg == 0) {
        blocked() ? _chudan() : show();
    } else {
        hide();
        dispatch(DISPLAY_NG);
    }
}

void Ad::onError() {
    load_chu_flg = 0;
    // An error after a good load, such as one from a part of the page, leaves the advert as it is.
    if (is_conmplete()) return;
    ngFlg = 1;
    hide();
    dispatch(DISPLAY_NG);
}

// A navigation has to pass both tests before it is taken from the view. It is then cancelled
// whether or not the browser opens it, and CLICK is sent only when it did.
void Ad::onLocationChanging(rt::LocationChangeEvent& event) {
    if (!webView) return;
    const std::vector<std::string> exceptions = adManager_.adNG.get_ng_list();
    // Without the list no tap leaves; with it, a target inside one of its places stays in the view.
    if (exceptions.empty() || AdLinks::insideAny(event.location, exceptions)) return;
    if (!AdLinks::leaves(adUrl, adUrl_ram, webView->location(), event.location, compFlg == 1)) return;
    event.preventDefault();
    if (AdLinks::openOutside(event.location)) dispatch(CLICK);
}

void Ad::onTick() {
    if (main_.chudanFlg == 1) {
        timer->stop();
        return;
    }
    // Counted even without a view. With a period of 30 s the third tick reloads, while a failed
    // page is retried at the first, as reload_sec_ng is 1.
    ++timerCnt;
    if (!webView) return;
    if (ngFlg == 1 && timerCnt >= reload_sec_ng) return _reload();
    if (timerCnt < reload_sec) return;
    // After _start_no_reload a page that is good or loading stays; one that never loaded is still
    // requested.
    if (StartFlg == 0 || (start_reload_flg == 0 && ngFlg == 0)) return;
    _reload();
}

void Ad::dispatch(const char* type) {
    dispatchEvent(rt::Event(type));
}
