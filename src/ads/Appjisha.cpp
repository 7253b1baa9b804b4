/*
 * Runs the app wall as a frame and a page that report to each other. Opening moves the frame onto
 * the stage and starts the page, which shows what it holds or loads it, then answers through
 * _complete or _error; stat remembers the outcome. Closing parks both and tells the main object,
 * so a loaded page can be shown again without a new load. The layout is computed once, in the
 * constructor, from the display size.
 */
#include "ads/Appjisha.h"

#include <algorithm>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/net/ServerURL.h"
#include "platform/web/WebView.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace {

// Far outside the stage: a closed wall is moved away, not taken out of the display list.
constexpr double PARKED = -3000;
constexpr double VIEW_PARKED_Y = -2000;

void putPicture(rt::DisplayObjectContainer& holder, const std::string& name) {
    holder.addChild(std::make_shared<rt::Bitmap>(rt::runtime().assets().picture(name), true));
}

}  // namespace

AdAppJisha::AdAppJisha(Appjisha& oya2, std::string pageUrl) : OwnAdPage(std::move(pageUrl)), oya2_(oya2) {
    makeView(true);
}

void AdAppJisha::_start() {
    // Set before anything can report back, since the hub reads this flag to tell whether the wall
    // is open. It is therefore true while the page is still loading.
    StartFlg = 1;
    if (!webView) makeView(true);
    // With the page already loaded, success is reported inside this call, before _start returns.
    if (ngFlg == 0) {
        showView();
        oya2_._complete();
        return;
    }
    if (!load()) fail();
}

void AdAppJisha::_stop() {
    // Only the open flag is cleared; ngFlg keeps its value, so the next start still knows whether
    // a page is loaded.
    StartFlg = 0;
    parkView(VIEW_PARKED_Y);
}

void AdAppJisha::_deleteWebView() {
    deleteView();
}

void AdAppJisha::hideAfterFailure() {
    parkView(VIEW_PARKED_Y);
}

void AdAppJisha::reportLoaded() {
    oya2_._complete();
}

void AdAppJisha::reportFailed() {
    oya2_._error();
}

Appjisha::Appjisha(Main& oya, const std::string& domain, int appID, const std::string& vNo, int /*kind*/,
                   const std::string& background, const std::string& closeButton, const std::string& title)
    : MovieClip("Appjisha"),
      _in(child<rt::DisplayObject>("_in")),
      close_btn(child<rt::DisplayObjectContainer>("close_btn")),
      haikei(child<rt::DisplayObjectContainer>("haikei")),
      moji(child<rt::DisplayObjectContainer>("moji")),
      loading(child<rt::DisplayObject>("loading")),
      oya_(oya) {
    stop();
    putPicture(haikei, background);
    putPicture(close_btn, closeButton);
    putPicture(moji, title);
    std::tie(displayWidth, displaynHeight) = OwnAdPage::displaySize();
    // A taller display is laid out as 1280 high: at 1400 the page is asked for with a height of
    // 1280 - 120 = 1160. This must precede fitToDisplay and the address, which both use the value.
    displaynHeight = std::min(displaynHeight, MAX_HEIGHT);
    fitToDisplay();
    adUrl = rt::serverURL(domain, "/prof/index_ver3.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo +
                                      "&width=" + std::to_string(PAGE_WIDTH) +
                                      "&height=" + std::to_string(displaynHeight - MARGIN_HEIGHT) +
                                      "&airVer=" + std::to_string(AdManager::readAirVer()));
    adZengamen = std::make_unique<AdAppJisha>(*this, adUrl);
    park();
    // The area is measured in the wall's own coordinates, so parking does not affect it, and it
    // equals the place on the stage once the wall stands at (0, 0). It has to be read after
    // fitToDisplay has resized _in.
    const rt::Rectangle area = _in.getBounds(*this);
    adZengamen->setRect(static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                        static_cast<int>(area.height));
}

Appjisha::~Appjisha() = default;

// Moves the parts out from the stage's edges by half the difference in size: on a display 80 wider
// than the stage, the close button goes 40 right and the title 40 left. The shifts add to the
// current positions, so a second call would move everything again.
void Appjisha::fitToDisplay() {
    const double dW = (displayWidth - Main::stageWidth) / 2.0;
    const double dH = (displaynHeight - Main::stageHeight) / 2.0;
    close_btn.setPosition(close_btn.x() + dW, close_btn.y() - dH);
    moji.setPosition(moji.x() - dW, moji.y() - dH);
    _in.setPosition(_in.x() - dW, _in.y() - dH);
    _in.setWidth(displayWidth - MARGIN_WIDTH);
    _in.setHeight(displaynHeight - MARGIN_HEIGHT);
    // The background covers the whole display, whatever its shape.
    haikei.setPosition(-dW, -dH);
    haikei.setScaleX(displayWidth / static_cast<double>(Main::stageWidth));
    haikei.setScaleY(displaynHeight / static_cast<double>(Main::stageHeight));
}

void Appjisha::park() {
    setPosition(PARKED, PARKED);
}

void Appjisha::_start() {
    oya_.addChild(*this);
    // Registered at every opening, so that the wall can be closed whatever became of its page.
    MyClickManager& clicks = *oya_.myClickManager;
    clicks.removeEventListener(close_btn);
    clicks.addEventListenerDown(close_btn, {this, [this] { call_stop(0); }});
    setPosition(0, 0);
    // Must come before the page starts: a page already loaded calls _complete within _start, which
    // hides the sign again. After a failure stat is 9, so the sign returns for the new attempt.
    if (stat != 2) loading.setVisible(true);
    adZengamen->_start();
}

void Appjisha::_complete() {
    loading.setVisible(false);
    stat = 2;
    setPosition(0, 0);
}

void Appjisha::_error() {
    // The wall stays open and its close button keeps working; only the outcome is recorded.
    stat = 9;
}

void Appjisha::call_stop(int flag) {
    park();
    // The page's open flag falls before the main object is told, so a handler asking the hub finds
    // the wall closed.
    adZengamen->_stop();
    oya_.call_appJisha_stop(flag);
}
