#pragma once

#include <memory>
#include <string>

#include "platform/event/EventDispatcher.h"
#include "platform/time/Timer.h"
#include "shell/IFAdverts.h"

class AdManager;
class Main;

namespace rt {
class DisplayObject;
class LocationChangeEvent;
class WebView;
}  // namespace rt

/// One web advert of the app server: a page in a web view over the stage. It judges a loaded page by its title,
/// reloads on a 10 s tick, shows the view over its rectangle or moves it off the screen, pauses and resumes with the
/// app and the overlays, and sends a tap on the advert to the system browser.
class Ad : public rt::EventDispatcher, public IFAd {
public:
    static constexpr const char* DISPLAY_OK = "DISPLAY_OK";
    static constexpr const char* DISPLAY_NG = "DISPLAY_NG";
    static constexpr const char* CLICK = "CLICK";

    static constexpr double TICK_MS = 10000;
    static constexpr int MIN_RELOAD_SEC = 30;
    /// A load this old is given up by the next request.
    static constexpr double LOAD_GIVE_UP_MS = 5000;

    /// Throws std::invalid_argument for a reload period below 30 s. Makes the view, parked; nothing loads.
    Ad(Main& main, AdManager& adManager, std::string pageUrl, int reloadSec, int width, int height);
    ~Ad() override;

    /// Places the unit over what a display object draws, on the stage.
    void _set_position(const rt::DisplayObject& object);
    void _set_position_old(double x, double y, double width, double height);
    void _setOnlyStageHeader();
    void _setOnlyStageFotter();
    void _setOnlyDisplayHeader();
    void _setOnlyDisplayFotter();
    void _setStageHeader();
    void _setStageFotter();
    void _setDisplayHeader();
    void _setDisplayFotter();

    /// Shows the unit, over the object when one is given. Throws std::logic_error when the hub has no exception list.
    void _start(const rt::DisplayObject* object = nullptr) override;
    /// Shows it, and keeps a good page from reloading while it shows.
    void _start_no_reload(const rt::DisplayObject& object);
    void _stop() override;
    /// Pauses; while a video starts, the view is thrown away.
    void _chudan();
    /// Resumes, with a new view where a video took it.
    void _onActive();
    /// Loads now, unless a young load is in flight.
    void _reload();
    /// Loads when the last one failed, none happened, or the reload period is over.
    void _reload_sec_over() override;

    /// A good page is loaded, shown or not.
    bool is_conmplete() const { return ngFlg == 0 && compFlg == 1; }
    /// Started with a good page.
    bool is_start() const override { return StartFlg == 1 && is_conmplete(); }

    /// Whether a page title is unusable: empty, or holding "404", "Not" or "ページが" anywhere (case-sensitively).
    static bool isNgTitle(const std::string& title);

    std::shared_ptr<rt::WebView> webView;
    const std::string adUrl;
    std::string adUrl_ram;
    int timerFlg = 0;
    int ngFlg = 99;  ///< 99 nothing loaded, 0 loading or good, 1 failed
    int adX = -1000;
    int adY = -1000;
    int adW = 0;
    int adH = 0;
    const int reload_sec;  ///< in ticks
    int StartFlg = 0;
    int timerCnt = 0;
    int compFlg = 0;
    int reload_sec_ng = 1;
    int start_reload_flg = 1;
    int chudanFlg = 0;
    const int url_width;
    const int url_height;
    int shurui = 0;  ///< 0 the hub's units, 1 the web interstitial's own
    int load_chu_flg = 0;
    double load_time = 0;

    /// The tick timer, made at the first start; null before.
    std::unique_ptr<rt::Timer> timer;

private:
    enum class Spot { Placed, Hidden, Parked };

    void makeView(int width, int height);
    void disposeView();
    void place(Spot spot);
    void show();
    void hide();
    /// Shows the view when nothing covers it, else pauses; true when it shows.
    void showUnlessBlocked();
    bool blocked() const;
    void onComplete();
    void onError();
    void onLocationChanging(rt::LocationChangeEvent& event);
    void onTick();
    void dispatch(const char* type);

    Main& main_;
    AdManager& adManager_;
};
