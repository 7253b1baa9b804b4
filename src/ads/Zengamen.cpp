/*
 * Shows one full-screen advert page from start to close, with a time limit on the load. The clip's
 * _start puts it on the owner and has the page object show or load its page; the answer comes back
 * through _complete or _error, and can come before _start returns. stat and timerFlg carry the
 * outcome between these calls and the timer. The close button and the time limit both end in
 * call_zengamen_stop, which throws the view away and tells the owner.
 */
#include "ads/Zengamen.h"

#include "ads/AdManager.h"
#include "platform/Runtime.h"
#include "platform/net/ServerURL.h"
#include "platform/web/WebView.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace {

constexpr double PARKED = -3000;
constexpr double VIEW_OUT_OF_SIGHT = -1000;

}  // namespace

void AdZengamen::ensureView() {
    if (!webView) makeView(true);
}

void AdZengamen::_start() {
    ensureView();
    StartFlg = 1;
    // A page already loaded needs no new request, so _complete runs inside this very call.
    if (compFlg == 1) {
        showView();
        oya2_._complete();
        return;
    }
    if (!load()) fail();
}

void AdZengamen::_stop() {
    deleteView();
    StartFlg = 0;
}

void AdZengamen::hideAfterFailure() {
    if (!webView) return;
    webView->setStage(nullptr);
    parkView(VIEW_OUT_OF_SIGHT);
}

void AdZengamen::reportLoaded() {
    oya2_._complete();
}

void AdZengamen::reportFailed() {
    oya2_._error();
}

Zengamen::Zengamen(Main& oya, const std::string& serverDomain, int applicationId, const std::string& versionNo,
                   int kind)
    : MovieClip("Zengamen"),
      ad_waku(child<rt::MovieClip>("ad_waku")),
      haikei(child<rt::DisplayObject>("haikei")),
      loading(child<rt::MovieClip>("loading")),
      vNo(versionNo),
      domain(serverDomain),
      appID(applicationId),
      oya_(oya),
      timer_(TIMEOUT_MS, 1, [this] { onTimeout(); }) {
    // The size has to be read first, because it goes into the page address below as d_h and d_w.
    std::tie(displayWidth, displaynHeight) = OwnAdPage::displaySize();
    stop();
    // Kinds 0 and 1 take frame 1, any other kind frame 2.
    ad_waku.gotoAndStop(kind == 0 || kind == 1 ? 1 : 2);
    ad_waku.setVisible(false);
    park();
    adZengamen = std::make_unique<AdZengamen>(
        *this, rt::serverURL(serverDomain, "/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(applicationId) +
                                               "&d_h=" + std::to_string(displaynHeight) +
                                               "&d_w=" + std::to_string(displayWidth) + "&v_no=" + versionNo +
                                               "&airVer=" + std::to_string(AdManager::readAirVer())));
    loading.stop();
}

Zengamen::~Zengamen() = default;

void Zengamen::set_alpha(double alpha) {
    haikei.setAlpha(alpha);
}

void Zengamen::park() {
    setPosition(PARKED, PARKED);
}

void Zengamen::_start() {
    adZengamen->setRect(PAGE_X, PAGE_Y, PAGE_WIDTH, PAGE_HEIGHT);
    adZengamen->ensureView();
    setVisible(true);
    ad_waku.setVisible(false);
    loading.setVisible(true);
    loading.play();
    oya_.addChild(*this);
    // The close button can only be pressed once the page shows, in the frame that appears with it.
    MyClickManager& clicks = *oya_.myClickManager;
    rt::DisplayObject& closeButton = ad_waku.child("close_btn");
    // Each start passes here, so the listener is taken off before it is added again.
    clicks.removeEventListener(closeButton);
    clicks.addEventListenerDown(closeButton, {this, [this] { call_zengamen_stop(0); }});
    if (stat == 9) return;
    setPosition(0, 0);
    adZengamen->_start();
    // If the load has failed by now, _error has set stat to 9 and stopped the timer, which must
    // then stay off.
    if (stat != 9) {
        timerFlg = 1;
        timer_.stop();
        timer_.start();
    }
}

void Zengamen::_complete() {
    ad_waku.setVisible(true);
    timerFlg = 0;
    timer_.stop();
    loading.setVisible(false);
    loading.stop();
    stat = 2;
    setPosition(0, 0);
    oya_.call_zengamen_ok();
}

void Zengamen::_error() {
    stat = 9;
    timerFlg = 0;
    timer_.stop();
    park();
    adZengamen->_stop();
    oya_.call_zengamen_ng();
}

void Zengamen::onTimeout() {
    // When _complete ran within _start, the timer was started after it; stat 2 makes that tick do
    // nothing.
    if (timerFlg == 0 || stat == 2 || stat == 9) return;
    timerFlg = 0;
    call_zengamen_stop(0);
}

void Zengamen::call_zengamen_stop(int flag) {
    removeFromParent();
    setVisible(false);
    park();
    loading.stop();
    timerFlg = 0;
    timer_.stop();
    adZengamen->_stop();
    // With compFlg left at 1, the next start would show a new, empty view as if its page were
    // loaded.
    adZengamen->compFlg = 0;
    oya_.call_zengamen_stop(flag);
}
