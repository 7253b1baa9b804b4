#pragma once

// What the shell asks of the adverts, the video adverts, the share extension, the install report and the push
// registration
//
// ads/ builds the concrete classes, which derive from the interfaces below, and registers how
// (Registry::registAdverts). Main keeps them under their old names: code that includes a concrete class's header
// reaches all of it as before (`main->adManager->interAdMC`), the shell and the screens of other folders only the
// interface (`main->adManager.api()`), see shell/Service.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class Object;
}  // namespace rt
class Main;
class MySqlLite;

/// One web advert unit: the footer banner under the scenes, or the rectangle of a popup.
class IFAd {
public:
    virtual ~IFAd() = default;

    /// Shows the unit, over the object when one is given.
    virtual void _start(const rt::DisplayObject* object = nullptr) = 0;
    virtual void _stop() = 0;
    /// Loads when the last one failed, none happened, or the reload period is over.
    virtual void _reload_sec_over() = 0;
    /// Started with a good page.
    virtual bool is_start() const = 0;
};

/// The advert hub as the shell and the scenes use it: the units together, the three overlays and the interstitials.
class IFAdManager {
public:
    /// The occasions of an interstitial.
    static constexpr int INTER_IDLE = 1;
    static constexpr int INTER_RESUME = 2;
    static constexpr int INTER_SCENE_CHANGE = 3;
    static constexpr int INTER_SCENE_CHANGE_UNCOVERED = 4;

    virtual ~IFAdManager() = default;

    /// Pause, resume and stop the banner and the rectangles.
    virtual void _adChudanAll() = 0;
    virtual void _adActiveAll() = 0;
    virtual void _adStopAll() = 0;
    /// Sends again what the exception list could not send while the app was suspended.
    virtual void _fukki() = 0;

    virtual void _start_jishaZengamen() = 0;
    virtual void _stop_jishaZengamen() = 0;
    virtual bool _is_disp_jishaZengamen() const = 0;
    virtual void _start_jishaWall() = 0;
    virtual void _stop_jishaWall() = 0;
    virtual bool _is_disp_jishaWall() const = 0;
    /// False when the interstitial refused (no advert approved yet).
    virtual bool _start_interAdMC() = 0;
    virtual void _stop_interAdMC() = 0;
    virtual bool _is_disp_interAdMC() const = 0;
    /// Puts a showing interstitial back on top of the application root.
    virtual void raiseInterAdMC() = 0;
    /// Makes now the time of the last interstitial, and restarts the idle count.
    virtual void clearInterAdMC() = 0;
    /// The interstitial of a resume, when it is switched on and shows.
    virtual void showResumeInterAdMC() = 0;

    virtual void warapCallInterFunctionStart(bool isVideo, int kind) = 0;
    virtual void wrapCallInterFunctionEnd() = 0;

    /// Whether any page has loaded with a valid title in this run.
    virtual bool sinsaCheck() const = 0;
    virtual std::int64_t getLastInterSec() const = 0;

    int zengamenCnt = 0;     ///< full-screen adverts due in this run; the push permission dialog counts as one
    std::string ad_id;       ///< the device's advertising id, sent with the pages' taps
    int fukki_no_ad = 0;     ///< 1 from the start of a video until the next resume
    int auto_active_ng = 0;  ///< 1 while a video plays
};

/// The video adverts as the scene changes and the resume use them.
class IFVideoRewards {
public:
    using ViewedFunction = std::function<void(bool viewed)>;

    virtual ~IFVideoRewards() = default;

    /// Whether some network has an interstitial video ready.
    virtual bool isAdAvailable_Inter() = 0;
    /// True when a video started; `onAdViewed` is then called once, when it closes.
    virtual bool playAd_Inter(ViewedFunction onAdViewed) = 0;
    virtual bool isVideoPlaying() const = 0;
    /// Sends again what the video exception list could not send while the app was suspended.
    virtual void _fukki() = 0;
};

/// The share extension, as far as the shell asks it.
class IFTweet {
public:
    virtual ~IFTweet() = default;

    virtual std::string get_ad_id() const = 0;
};

/// The report of the first launch to the app server.
class IFInstallReport {
public:
    static constexpr int OS_IOS = 1;
    static constexpr int OS_OTHER = 2;

    virtual ~IFInstallReport() = default;

    /// Sends one report unless one is in flight. `install` of the store becomes 1 when the server answers with
    /// success.
    virtual void _install(const std::string& domain, const std::string& prefix, MySqlLite& store, int os) = 0;
};

/// How ads/ builds its services into the application root, each when the root comes to it.
struct AdvertServices {
    /// Sets Main's `myDB`.
    void (*buildInstallReport)(Main& main) = nullptr;
    /// Sets `adManager`, with its interstitials switched off, and the banner and the rectangles.
    void (*buildAdManager)(Main& main) = nullptr;
    /// Sets `myTW`.
    void (*buildTweet)(Main& main) = nullptr;
    /// Sets `videoRewards`, and makes its settings request.
    void (*buildVideoRewards)(Main& main) = nullptr;
    /// Starts a registration for push notifications, to be kept until `settled` has heard whether it is done for
    /// good.
    std::shared_ptr<rt::Object> (*registPush)(Main& main, std::function<void(bool done)> settled) = nullptr;
};
