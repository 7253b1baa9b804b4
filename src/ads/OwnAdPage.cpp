/*
 * Loads one page into a web view and records how it went in ngFlg and compFlg, while the derived
 * overlay decides what a failure hides and who is told. The rectangle has to be set before
 * makeView(), which reads it and parks the view at y −1000. A page that completes with a good
 * title is moved onto the rectangle if StartFlg is 1. Links that lead out of the page are stopped
 * in the view and opened outside it.
 */
#include "ads/OwnAdPage.h"

#include "ads/Ad.h"
#include "ads/AdLinks.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/event/ErrorEvent.h"
#include "platform/web/LocationChangeEvent.h"
#include "platform/web/WebView.h"
#include "shell/Main.h"
#include "state/MyUtil.h"

/// The screen's shape widens or lengthens the display; the desktop keeps the stage's.
std::pair<int, int> OwnAdPage::displaySize() {
    const rt::Device& device = rt::runtime().device();
    int width = Main::stageWidth;
    int height = Main::stageHeight;
    if (device.isDesktop()) return {width, height};
    const double ratio = static_cast<double>(device.screenHeight) / device.screenWidth;
    const double stageRatio = static_cast<double>(Main::stageHeight) / Main::stageWidth;
    // One side grows and the other keeps the stage's size. With a stage of 640 × 960, a 768 × 1024
    // screen gives 720 × 960, and a 750 × 1500 screen gives 640 × 1280.
    if (ratio < stageRatio) {
        width = static_cast<int>(static_cast<double>(device.screenWidth) / device.screenHeight * Main::stageHeight);
    } else if (ratio > stageRatio) {
        height = static_cast<int>(static_cast<double>(device.screenHeight) / device.screenWidth * Main::stageWidth);
    }
    return {width, height};
}

OwnAdPage::OwnAdPage(std::string pageUrl) : adUrl(std::move(pageUrl)) {}

OwnAdPage::~OwnAdPage() {
    deleteView();
}

void OwnAdPage::setRect(int x, int y, int width, int height) {
    adX = x;
    adY = y;
    adW = width;
    adH = height;
    setFlg = 1;
}

void OwnAdPage::makeView(bool attached) {
    webView = rt::WebView::create();
    webView->setViewPort({static_cast<double>(adX), -1000, static_cast<double>(adW), static_cast<double>(adH)});
    if (attached) webView->setStage(&rt::runtime().stage());
    webView->addEventListener(rt::Event::COMPLETE, {this, &OwnAdPage::onComplete});
    webView->addEventListener(rt::ErrorEvent::IO_ERROR, {this, &OwnAdPage::fail});
    webView->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, {this, &OwnAdPage::onLocationChanging});
}

void OwnAdPage::deleteView() {
    if (!webView) return;
    // Disposing ends the view's events, its listeners with them.
    webView->dispose();
    webView.reset();
}

bool OwnAdPage::load() {
    // The key is joined with "&", so adUrl must already carry a query: "page?a=1" becomes, say,
    // "page?a=1&xram=57".
    adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandomQuery(1, 1000));
    // Reset before loading, so that onLocationChanging() does not take the new load for a tap on a
    // finished page.
    compFlg = 0;
    if (!webView) return false;
    try {
        webView->loadURL(adUrl_ram);
    } catch (const std::exception&) {
        // A load that cannot start is told by the return value alone; fail() is not run and ngFlg
        // keeps its value.
        return false;
    }
    return true;
}

void OwnAdPage::showView() {
    if (!webView) return;
    webView->setStage(&rt::runtime().stage());
    webView->setViewPort(
        {static_cast<double>(adX), static_cast<double>(adY), static_cast<double>(adW), static_cast<double>(adH)});
}

void OwnAdPage::parkView(double y) {
    if (webView)
        webView->setViewPort({static_cast<double>(adX), y, static_cast<double>(adW), static_cast<double>(adH)});
}

void OwnAdPage::onComplete() {
    if (keepsFailure && ngFlg == 1) return;
    // An error page completes too, so completion alone proves nothing and the title decides.
    if (!webView || Ad::isNgTitle(webView->title())) return fail();
    ngFlg = 0;
    compFlg = 1;
    // A good page that was not started yet stays where it is and is not reported; compFlg tells
    // that it is ready.
    if (StartFlg != 1) return;
    showView();
    reportLoaded();
}

void OwnAdPage::fail() {
    // Set before the two hooks, so that they already see the failure.
    ngFlg = 1;
    hideAfterFailure();
    reportFailed();
}

void OwnAdPage::onLocationChanging(rt::LocationChangeEvent& event) {
    if (!webView) return;
    if (AdLinks::inside(event.location, rt::runtime().settings().adInPlaceHost)) return;
    if (!AdLinks::leaves(adUrl, adUrl_ram, webView->location(), event.location, compFlg == 1)) return;
    // The advert stays open as it is.
    event.preventDefault();
    AdLinks::openOutside(event.location);
}
