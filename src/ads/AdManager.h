#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ads/AD_NG.h"
#include "ads/InterAdMC.h"

class Main;

/// The advert hub. A stand-in so far: it keeps the counters and switches that the shell works with, but no page
/// ever loads, so no advert shows.
class AdManager {
public:
    using InterCallback = std::function<void(bool isVideo, int kind)>;

    /// The occasions of an interstitial.
    static constexpr int INTER_IDLE = 1;
    static constexpr int INTER_RESUME = 2;
    static constexpr int INTER_SCENE_CHANGE = 3;

    AdManager(Main& main, const std::string& domain, int appID, const std::string& appPrefix, const std::string& vNo);

    void useJishaZengamen(double /*backdropAlpha*/ = 0.6) {}
    void useJishaWall(const char* /*background*/, const char* /*closeButton*/, const char* /*title*/) {}
    void useInterAdMC(InterCallback onStart, InterCallback onEnd);
    Ad* addFotter() { return &adArr_.emplace_back(); }
    Ad* addRectangle(int /*width*/ = 600) { return &adArr_.emplace_back(); }

    /// Pause, resume and stop the banner and the rectangles.
    void _adChudanAll();
    void _adActiveAll();
    void _adStopAll();

    void _start_jishaZengamen() { ++zengamenCnt; }
    void _stop_jishaZengamen() {}
    bool _is_disp_jishaZengamen() const { return false; }
    bool _is_disp_jishaWall() const { return false; }
    void _start_jishaWall() {}
    void _stop_jishaWall() {}
    /// False until some page has loaded.
    bool _start_interAdMC();
    void _stop_interAdMC() { interAdMC->removeFromParent(); }
    bool _is_disp_interAdMC() const { return interAdMC->parent() != nullptr; }

    void warapCallInterFunctionStart(bool isVideo, int kind);
    void warapCallInterFunctionEnd() { onInterEnd_(interFlg, interKubun); }
    /// A video advert suspends the app for as long as it plays.
    void _videoStart();
    void _videoEnd();

    /// Whether any page has loaded in this run.
    bool sinsaCheck() const { return checkOKFlg == 1; }
    std::int64_t getLastInterSec() const;

    std::shared_ptr<InterAdMC> interAdMC;
    AD_NG adNG;  ///< made before any advert unit
    std::string ad_id;
    int checkOKFlg = 0;
    int zengamenCnt = 0;

    std::int64_t lastCMTime;  ///< of the last interstitial, or the launch, in wall-clock seconds
    bool interFlg = false;    ///< whether that one was a video
    int interKubun = 0;       ///< and its occasion
    bool chudanFukkiOn = true;
    bool houchiOn = true;
    int houchiFPSCntMax = 0;
    int houchiFPSCntNow = 0;

    int fukki_no_ad = 0;     ///< 1 from the start of a video until the next resume
    int auto_active_ng = 0;  ///< 1 while a video plays

private:
    Main& main_;
    std::deque<Ad> adArr_;
    InterCallback onInterStart_;
    InterCallback onInterEnd_;
};
