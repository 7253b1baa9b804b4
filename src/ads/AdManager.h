#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "ads/AD_NG.h"
#include "ads/Ad.h"
#include "ads/InterAdMC.h"
#include "shell/IFAdverts.h"

class Appjisha;
class Main;
class Zengamen;

/// The one advert hub: it builds the page addresses of the app server, the footer banner and the rectangles, which
/// it pauses, resumes and stops together, owns the three overlays that cover the game and keeps them from showing
/// together, holds the approval and the interstitials' counters, and suspends the app around a video advert.
class AdManager : public IFAdManager {
public:
    using InterCallback = std::function<void(bool isVideo, int kind)>;

    static constexpr const char* FOOTER_PAGE = "_fotter.php";
    static constexpr const char* RECTANGLE_PAGE = "_600_500.php";
    static constexpr int FOOTER_HEIGHT = 100;

    AdManager(Main& root, const std::string& serverDomain, int applicationId, const std::string& prefix,
              const std::string& versionNo);
    ~AdManager();

    void useJishaZengamen(double backdropAlpha = 0.6);
    void useJishaWall(std::string background, std::string closeButton, std::string title);
    void useInterAdMC(InterCallback onStart, InterCallback onEnd);
    /// The footer banner, display width × 100 along the bottom of the visible display.
    Ad* addFotter();
    /// A rectangle of the width and int(500 × width / 600) high, off the stage until a popup starts it.
    Ad* addRectangle(int width = 600);

    /// The address of an advert page: the query in the order the app server reads it. Only the rectangle page takes
    /// a width.
    std::string pageURL(const std::string& page, const std::string& width = "") const;
    static int rectangleHeight(int width) { return 500 * width / 600; }

    /// Pause, resume and stop the banner and the rectangles.
    void _adChudanAll() override;
    void _adActiveAll() override;
    void _adStopAll() override;
    void _fukki() override { adNG._fukki(); }

    void _start_jishaZengamen() override;
    /// Closes it if it shows, and drops it: the next start builds a new one.
    void _stop_jishaZengamen() override;
    bool _is_disp_jishaZengamen() const override;
    void _start_jishaWall() override;
    /// Closes it if it shows; it keeps its page.
    void _stop_jishaWall() override;
    bool _is_disp_jishaWall() const override;
    /// False when the interstitial refused (no advert approved yet).
    bool _start_interAdMC() override;
    /// Hides it; the banner and the rectangles stay as they are.
    void _stop_interAdMC() override;
    bool _is_disp_interAdMC() const override;
    void raiseInterAdMC() override;
    void clearInterAdMC() override { interAdMC->clear(); }
    void showResumeInterAdMC() override;

    void warapCallInterFunctionStart(bool isVideo, int kind) override;
    void wrapCallInterFunctionEnd() override;

    /// A video advert has started: the app is suspended for it, and the overlays and the pages' views go.
    void _videoStart();
    /// The viewer left the app from the video (only Android reports this).
    void _videoLeft();
    /// The video has closed: the app resumes, unless the viewer left it.
    void _videoEnd();

    /// Whether any page has loaded with a valid title in this run.
    bool sinsaCheck() const override { return checkOKFlg == 1; }
    std::int64_t getLastInterSec() const override;
    int getLastInterChangeCnt() const { return kirikaeCntNow; }

    const std::string vNo;
    const int appID;
    const std::string appPrefix;
    Main& main;
    const std::string domain;
    int reload_sec = 60;
    AD_NG adNG;
    int checkOKFlg = 0;
    std::shared_ptr<Zengamen> jishaZengamen;
    std::shared_ptr<Appjisha> jishaWall;
    std::shared_ptr<InterAdMC> interAdMC;
    int airVer = 0;
    int useJishaZengamenFlg = 0;
    double jishaZengamenHaikei_alpha = 0;
    int useJishaWallFlg = 0;
    std::string wallhaikei, wallcolse_btn, walltitle;

    std::int64_t lastCMTime;  ///< of the last interstitial, or the launch, in wall-clock seconds
    int kirikaeCntNow = 0;    ///< scene changes since then
    bool chudanFukkiOn = true;
    bool houchiOn = true;
    int houchiFPSCntMax = 0;
    int houchiFPSCntNow = 0;
    bool interFlg = false;  ///< whether the last interstitial was a video
    int interKubun = 0;     ///< and its occasion
    bool videoLeftFlg = false;

    /// The runtime version, from the application descriptor's namespace; 0 when it cannot be read.
    static int readAirVer();

private:
    /// The web view of the wall goes with it; nothing of it may call back after this.
    void discardWall();
    void discardZengamen();

    std::deque<Ad> adArr_;
    InterCallback callInterFunctionStart_;
    InterCallback callInterFunctionEnd_;
};
