#pragma once

#include <memory>
#include <string>

#include "ads/OwnAdPage.h"
#include "platform/display/MovieClip.h"
#include "platform/time/Timer.h"

class Main;
class Zengamen;

/// The full-screen advert's page: its view is made at each start and thrown away at each close.
class AdZengamen : public OwnAdPage {
public:
    AdZengamen(Zengamen& oya2, std::string pageUrl) : OwnAdPage(std::move(pageUrl)), oya2_(oya2) {
        keepsFailure = true;
    }

    /// Shows the loaded page at once, or loads it.
    void _start();
    /// Throws the view away.
    void _stop();
    /// Makes the view when there is none, on the stage out of sight.
    void ensureView();

private:
    /// Off the stage, out of sight.
    void hideAfterFailure() override;
    void reportLoaded() override;
    void reportFailed() override;

    Zengamen& oya2_;
};

/// The own full-screen advert: a dimmed background and a framed page of the app server with a close button, with a
/// loading animation while the page loads. It gives up after 3 s without a page.
class Zengamen : public rt::MovieClip {
public:
    static constexpr double TIMEOUT_MS = 3000;
    static constexpr int PAGE_X = 80, PAGE_Y = 431, PAGE_WIDTH = 480, PAGE_HEIGHT = 400;

    Zengamen(Main& oya, const std::string& serverDomain, int applicationId, const std::string& versionNo, int kind);
    ~Zengamen() override;

    void set_alpha(double alpha = 0.6);
    void _start();
    /// Closes it and tells the owner, with the flag.
    void call_zengamen_stop(int flag);

    /// The page is shown, or it failed.
    void _complete();
    void _error();

    rt::MovieClip& ad_waku;
    rt::DisplayObject& haikei;
    rt::MovieClip& loading;
    std::unique_ptr<AdZengamen> adZengamen;
    int stat = 0;  ///< 0 no page yet, 2 shown, 9 failed
    int timerFlg = 0;
    int displaynHeight = 1120;
    int displayWidth = 640;
    const std::string vNo;
    const std::string domain;
    const int appID;

private:
    void onTimeout();
    void park();

    Main& oya_;
    rt::Timer timer_;
};
