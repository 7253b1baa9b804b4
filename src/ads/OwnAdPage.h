#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/Object.h"

namespace rt {
class LocationChangeEvent;
class WebView;
}  // namespace rt

/// The page view of the game's own overlays (the full-screen advert and the app wall): one page of the app server
/// in a web view, judged by its title. A tap on the loaded page opens the system browser, unless it leads into the
/// in-place host (a setting), whose pages open inside the view.
class OwnAdPage : public rt::Object {
public:
    explicit OwnAdPage(std::string pageUrl);
    ~OwnAdPage() override;

    /// The overlays' display, width and height: the stage widened or lengthened to the screen's shape; on the
    /// desktop the stage itself.
    static std::pair<int, int> displaySize();

    /// The page rectangle, in stage coordinates.
    void setRect(int x, int y, int width, int height);

    std::shared_ptr<rt::WebView> webView;
    const std::string adUrl;
    std::string adUrl_ram;
    int ngFlg = 99;  ///< 99 nothing loaded yet, 0 a good page, 1 failed
    int adX = 0;
    int adY = 0;
    int adW = 0;
    int adH = 0;
    int StartFlg = 0;
    int setFlg = 0;
    int compFlg = 0;

protected:
    /// Makes the web view, on the stage or off it.
    void makeView(bool attached);
    void deleteView();
    /// Loads the page with a new random key. False when the load could not be started.
    bool load();
    /// Shows the view over the rectangle.
    void showView();
    /// Moves the view off the screen, to that height.
    void parkView(double y);

    /// The page is judged by its title; a good one shows when the view is started.
    void onComplete();
    void fail();

    /// Whether a completion after a failure of the same view stays unseen.
    bool keepsFailure = false;
    virtual void hideAfterFailure() = 0;
    virtual void reportLoaded() = 0;
    virtual void reportFailed() = 0;

private:
    void onLocationChanging(rt::LocationChangeEvent& event);
};
