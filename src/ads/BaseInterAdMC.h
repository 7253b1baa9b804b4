#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/MovieClip.h"
#include "platform/event/PointerEvent.h"

class Ad;
class AdManager;
class Main;

/// The web interstitial: one advert page of the app server with a close button, in front of the whole game. It shows
/// by itself after the player has not touched the game for the idle limit, at a resume and at a scene change. The
/// hub holds its switches and its idle count.
class BaseInterAdMC : public rt::MovieClip {
public:
    BaseInterAdMC(std::string_view manifestName, Main& main, AdManager& adManager, std::string pageUrl);
    ~BaseInterAdMC() override;

    /// Shows it at a resume or a scene change; false when no advert has been approved yet.
    bool _start();
    /// Shows it as the idle display, with the music paused.
    bool _start_houchi();
    /// Hides it; neither the music nor the other adverts resume.
    void _stop();
    void _stop_and_ad_active();
    /// The close button.
    void _tap();

    void setHouchiOn(bool on);
    void setChudanFukkiOn(bool on);
    bool getChudanFukkiOn() const;
    void setHouchiDispSec(int seconds);
    /// Makes now the time of the last interstitial, and restarts the scene-change and idle counts.
    void clear();

    /// Its own advert unit, which the hub's pause and resume leave alone.
    std::unique_ptr<Ad> ad;
    int dispFlg = 0;
    const std::string url;
    int houtiDisp = 0;
    /// The idle handlers' pending change: 1 add them, 2 remove them, 0 none.
    int change_flg = 1;

protected:
    /// Builds its unit over the advert area and starts its first load.
    void _ini(rt::DisplayObject& adArea, rt::DisplayObject& closeButton);

private:
    void tick();
    void addIdleHandlers();
    void removeIdleHandlers();
    void onTouch();
    void show();
    void listenToCloseButton();

    Main& main_;
    AdManager& adManager_;
    rt::DisplayObject* ad_dummyddd_ = nullptr;
    rt::DisplayObject* close_btn_dd_ = nullptr;
};
