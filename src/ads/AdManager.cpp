/*
 * Keeps three covering overlays apart and handles the banner and rectangles as one group. Starting
 * an overlay closes the other two and pauses the group; the stop methods here do not resume it
 * themselves. Each overlay has to be enabled by its use method first, otherwise its start does
 * nothing. The interstitial has its own advert unit outside the group, so the resume and video
 * paths address that unit separately. A video suspends the app and drops the wall and the
 * full-screen advert, which their next start builds again from the stored settings.
 */
#include "ads/AdManager.h"

#include <charconv>

#include "ads/Appjisha.h"
#include "ads/Zengamen.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/net/ServerURL.h"
#include "platform/push/PushNotifier.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"
#include "shell/MainShori.h"

namespace {

/// Leaves a display object's parent at the end of the frame, so that whatever of it is still running may finish.
template <class T>
void discard(std::shared_ptr<T>& overlay) {
    if (!overlay) return;
    overlay->removeFromParent();
    rt::runtime().releaseLater(std::move(overlay));
    // Empties the field whichever way releaseLater took the pointer: the display tests and the
    // start methods read null as "build a new one".
    overlay.reset();
}

}  // namespace

AdManager::AdManager(Main& root, const std::string& serverDomain, int applicationId, const std::string& prefix,
                     const std::string& versionNo)
    : vNo(versionNo),
      appID(applicationId),
      appPrefix(prefix),
      main(root),
      domain(serverDomain),
      adNG(serverDomain, root),
      airVer(readAirVer()),
      lastCMTime(rt::runtime().time().epochSeconds()) {}

AdManager::~AdManager() = default;

int AdManager::readAirVer() {
    // The descriptor's namespace ends in the runtime's version: ".../application/33.1" is 33.
    const std::string descriptor = rt::applicationDescriptor();
    // The seven characters of xmlns=" are skipped to reach the value, which runs to the next
    // quote.
    const std::size_t start = descriptor.find("xmlns=\"");
    if (start == std::string::npos) return 0;
    const std::size_t end = descriptor.find('"', start + 7);
    if (end == std::string::npos) return 0;
    const std::string ns = descriptor.substr(start + 7, end - start - 7);
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole namespace is tried as the
    // number.
    const std::string last = ns.substr(ns.rfind('/') + 1);
    int version = 0;
    const auto [rest, error] = std::from_chars(last.data(), last.data() + last.size(), version);
    // The number must end the text or be followed by a dot: "33" and "33.1" give 33, while "33b",
    // an empty text and a number too large for int give 0.
    if (error != std::errc() || rest == last.data() || (rest != last.data() + last.size() && *rest != '.')) return 0;
    return version;
}

// The prefix serves as both folder and start of the file name: prefix "abc" with FOOTER_PAGE asks
// for /ad/abc/abc_fotter.php. An empty width leaves its parameter out altogether.
std::string AdManager::pageURL(const std::string& page, const std::string& width) const {
    const rt::Device& device = rt::runtime().device();
    std::string query = "app_id=" + std::to_string(appID);
    query += "&c_h=" + std::to_string(device.screenHeight) + "&c_w=" + std::to_string(device.screenWidth);
    query += "&s_h=" + std::to_string(Main::stageHeight) + "&s_w=" + std::to_string(Main::stageWidth);
    query += "&d_h=" + std::to_string(main.displaynHeight) + "&d_w=" + std::to_string(main.displayWidth);
    if (!width.empty()) query += "&width=" + width;
    query += "&v_no=" + vNo + "&airVer=" + std::to_string(airVer);
    return rt::serverURL(domain, "/ad/" + appPrefix + "/" + appPrefix + page + "?" + query);
}

// Builds the overlay at once, but keeps the alpha as well, because each stop drops the object and
// a later start must rebuild it alike.
void AdManager::useJishaZengamen(double backdropAlpha) {
    useJishaZengamenFlg = 1;
    jishaZengamenHaikei_alpha = backdropAlpha;
    jishaZengamen = std::make_shared<Zengamen>(main, domain, appID, vNo, 1);
    jishaZengamen->set_alpha(backdropAlpha);
}

// Only stores the picture names; the wall itself is built at its first start, and again after a
// video has dropped it.
void AdManager::useJishaWall(std::string background, std::string closeButton, std::string title) {
    useJishaWallFlg = 1;
    wallhaikei = std::move(background);
    wallcolse_btn = std::move(closeButton);
    walltitle = std::move(title);
}

void AdManager::useInterAdMC(InterCallback onStart, InterCallback onEnd) {
    interAdMC = std::make_shared<InterAdMC>(main, *this, pageURL(RECTANGLE_PAGE, "600"), reload_sec);
    main.addChild(interAdMC);
    callInterFunctionStart_ = std::move(onStart);
    callInterFunctionEnd_ = std::move(onEnd);
}

Ad* AdManager::addFotter() {
    // A deque keeps its elements in place when it grows at the end, so the pointers handed out
    // here and in addRectangle stay valid as more units are added. They are owned by the hub and
    // must not be deleted.
    Ad& ad = adArr_.emplace_back(main, *this, pageURL(FOOTER_PAGE), reload_sec, main.displayWidth, FOOTER_HEIGHT);
    ad._setOnlyDisplayFotter();
    return &ad;
}

Ad* AdManager::addRectangle(int width) {
    // Integer division rounds down: a width of 320 gives 160000 / 600, so 266.
    const int height = rectangleHeight(width);
    Ad& ad =
        adArr_.emplace_back(main, *this, pageURL(RECTANGLE_PAGE, std::to_string(width)), reload_sec, width, height);
    ad._set_position_old(-1000, -1000, width, height);
    return &ad;
}

void AdManager::_adChudanAll() {
    for (Ad& ad : adArr_) ad._chudan();
}

void AdManager::_adActiveAll() {
    for (Ad& ad : adArr_) ad._onActive();
}

void AdManager::_adStopAll() {
    for (Ad& ad : adArr_) ad._stop();
}

void AdManager::_start_jishaZengamen() {
    if (useJishaZengamenFlg != 1) return;
    // The object is missing here after any earlier stop, so it is rebuilt with the stored alpha.
    if (!jishaZengamen) {
        jishaZengamen = std::make_shared<Zengamen>(main, domain, appID, vNo, 1);
        jishaZengamen->set_alpha(jishaZengamenHaikei_alpha);
    }
    ++zengamenCnt;
    jishaZengamen->_start();
    _stop_interAdMC();
    _stop_jishaWall();
    // Pausing comes last, so the group ends up paused whatever the callbacks of the overlays just
    // closed have done to it.
    _adChudanAll();
}

void AdManager::_stop_jishaZengamen() {
    if (!jishaZengamen) return;
    if (_is_disp_jishaZengamen()) jishaZengamen->call_zengamen_stop(0);
    discard(jishaZengamen);
}

// Tells whether it has been started, and is false when there is no object, so callers need no null
// test of their own.
bool AdManager::_is_disp_jishaZengamen() const {
    return jishaZengamen && jishaZengamen->adZengamen->StartFlg == 1;
}

void AdManager::_start_jishaWall() {
    if (useJishaWallFlg != 1) return;
    if (!jishaWall) {
        jishaWall = std::make_shared<Appjisha>(main, domain, appID, vNo, 1, wallhaikei, wallcolse_btn, walltitle);
        main.addChild(jishaWall);
    }
    jishaWall->_start();
    _stop_interAdMC();
    _stop_jishaZengamen();
    _adChudanAll();
}

// Unlike the full-screen advert, the wall object is kept, and the next start can show its loaded
// page without building anything.
void AdManager::_stop_jishaWall() {
    if (_is_disp_jishaWall()) jishaWall->call_stop(0);
}

bool AdManager::_is_disp_jishaWall() const {
    return jishaWall && jishaWall->adZengamen->StartFlg == 1;
}

bool AdManager::_start_interAdMC() {
    // The interstitial also answers true when it was already showing, so true means "on display
    // now", not "newly opened".
    if (!interAdMC || !interAdMC->_start()) return false;
    _stop_jishaWall();
    _stop_jishaZengamen();
    return true;
}

void AdManager::_stop_interAdMC() {
    if (interAdMC) interAdMC->_stop();
}

bool AdManager::_is_disp_interAdMC() const {
    return interAdMC && interAdMC->dispFlg == 1;
}

void AdManager::raiseInterAdMC() {
    if (_is_disp_interAdMC()) main.addChild(interAdMC);
}

void AdManager::showResumeInterAdMC() {
    if (!interAdMC->getChudanFukkiOn()) return;
    // This unit is not in adArr_, so _adActiveAll never reaches it and it has to be resumed here
    // before it is shown.
    interAdMC->ad->_onActive();
    if (_start_interAdMC()) warapCallInterFunctionStart(false, INTER_RESUME);
}

void AdManager::warapCallInterFunctionStart(bool isVideo, int kind) {
    // The pair is kept so that the end callback receives the same video flag and occasion as the
    // start callback; it is set first, so a start callback reading the fields sees the current
    // display.
    interFlg = isVideo;
    interKubun = kind;
    if (callInterFunctionStart_) callInterFunctionStart_(isVideo, kind);
}

void AdManager::wrapCallInterFunctionEnd() {
    if (callInterFunctionEnd_) callInterFunctionEnd_(interFlg, interKubun);
}

void AdManager::_videoStart() {
    // Raised before the suspension below, so that it already runs under these flags.
    fukki_no_ad = auto_active_ng = MainShori::chudanSystemFlg = 1;
    // The pages' views go while the video plays: each paused unit drops its view.
    MainShori::_chudan(main);
    if (interAdMC) interAdMC->ad->_chudan();
    // Overlays on display are closed first, so that their owner hears of it while they still
    // exist; the discards then drop whatever is left, and do nothing for one already gone.
    if (_is_disp_jishaZengamen()) _stop_jishaZengamen();
    if (_is_disp_jishaWall()) _stop_jishaWall();
    discardWall();
    discardZengamen();
}

void AdManager::discardWall() {
    if (!jishaWall) return;
    // The wall object lives on until the end of the frame, so its view is removed explicitly now
    // instead of waiting for that.
    jishaWall->adZengamen->_deleteWebView();
    discard(jishaWall);
}

void AdManager::discardZengamen() {
    if (!jishaZengamen) return;
    if (_is_disp_jishaZengamen()) jishaZengamen->call_zengamen_stop(0);
    discard(jishaZengamen);
}

void AdManager::_videoLeft() {
    if (rt::runtime().device().isAndroid()) videoLeftFlg = true;
}

void AdManager::_videoEnd() {
    // Lowered before _active, so the resume does not run under the video's suspension; fukki_no_ad
    // stays raised.
    auto_active_ng = MainShori::chudanSystemFlg = 0;
    // Back from the video, the resume skips the long-absence test and the resume display.
    if (!videoLeftFlg) MainShori::_active(main);
    // Cleared in both cases, so that one departure holds back the resume of one video only.
    videoLeftFlg = false;
}

std::int64_t AdManager::getLastInterSec() const {
    return rt::runtime().time().epochSeconds() - lastCMTime;
}
