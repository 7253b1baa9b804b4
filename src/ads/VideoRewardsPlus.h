#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/VideoRewardID.h"
#include "platform/event/EventDispatcher.h"
#include "platform/video/VideoNetworks.h"
#include "shell/IFAdverts.h"

class AdManager;
class Main;

namespace rt {
class VideoEvent;
}

/// Plays the video adverts of the run, rewarded and interstitial, through three networks in a weighted random
/// order. Until the app server's settings have created a network, no video is available and every play is refused.
/// From the moment a network shows a video until it closes, the advert hub keeps the app suspended; the networks'
/// notices, and so the viewed callback, arrive while it is.
class VideoRewardsPlus : public rt::EventDispatcher, public IFVideoRewards {
public:
    static constexpr int PriorityMaioNum = 1;
    static constexpr int PriorityNendNum = 2;
    static constexpr int PriorityAdmobNum = 3;
    static constexpr int VIDEO_LENGTH = 3;
    static constexpr int KIND_REWARD = 0;
    static constexpr int KIND_INTER = 1;
    /// A load that failed is asked again at the next opener once this has passed, doubled after each further
    /// failure up to the longest.
    static constexpr double RELOAD_WAIT_MS = 30000;
    static constexpr double RELOAD_WAIT_MAX_MS = 480000;

    VideoRewardsPlus(AdManager& hub, Main& main);
    ~VideoRewardsPlus() override;

    /// Makes the settings request, which starts at once.
    void create();
    /// Each takes key, zone, share, and the same for the interstitial, then the child-directed flag; "" where the
    /// settings hold none. A network already created ignores the call.
    void createMaio(const std::string& key, const std::string& zone, const std::string& per,
                    const std::string& key_inter, const std::string& zone_inter, const std::string& per_inter,
                    const std::string& chd);
    void createNend(const std::string& key, const std::string& zone, const std::string& per,
                    const std::string& key_inter, const std::string& zone_inter, const std::string& per_inter,
                    const std::string& chd);
    void createAdmob(const std::string& key, const std::string& zone, const std::string& per,
                     const std::string& key_inter, const std::string& zone_inter, const std::string& per_inter,
                     const std::string& chd);

    /// Whether some network has a video of the kind ready.
    bool isAdAvailable();
    bool isAdAvailable_Inter() override;
    /// True when a video started; `onAdViewed` is then called once, when it closes, with whether it counts as
    /// viewed (always false for an interstitial). Never called when the answer is false.
    bool playAd(ViewedFunction onAdViewed);
    bool playAd_Inter(ViewedFunction onAdViewed) override;
    bool isVideoPlaying() const override { return _isVideoPlaying; }
    void _fukki() override {
        if (videoNG) videoNG->_fukki();
    }

    /// The order of networks for a play of the kind, taking one draw out of its bag.
    std::vector<int> randGet(int kind);
    const std::vector<int>& bag(int kind) const { return kind == KIND_REWARD ? isPlayPriority : isPlayPriority_inter; }
    int share(int network, int kind) const;

    std::unique_ptr<VideoRewardID> videoNG;

    int priority_maio_per = -1, priority_nend_per = -1, priority_admob_per = -1;
    int priority_maio_per_inter = -1, priority_nend_per_inter = -1, priority_admob_per_inter = -1;
    std::string maio_zone, nend_zone, admob_zone;
    std::string maio_zone_inter, nend_zone_inter, admob_zone_inter;
    bool isMaioCreated = false;
    bool isNendCreated = false, isNendCreated_inter = false;
    bool isAdmobCreated = false, isAdmobCreated_inter = false;
    int playDotti = KIND_REWARD;

private:
    /// A nend or AdMob object's loading, with the wait before a failed load is asked again.
    struct Loading {
        bool failed = false;
        double retryAtMs = 0;
        double waitMs = RELOAD_WAIT_MS;
    };
    enum class Playing { NONE, MAIO, NEND, NEND_INTER, ADMOB, ADMOB_INTER };

    bool _play(ViewedFunction onAdViewed);
    void randSet(std::vector<int>& bag, int kind);
    std::vector<int> normalRandGet(int kind) const;
    void shuffle(std::vector<int>& list) const;
    bool isReady(int network, int kind) const;
    bool start(int network, int kind, ViewedFunction& onAdViewed);
    void onAdFinished();
    /// The closing of the play under way: the callback with the viewed mark, the new load, the end.
    void closePlay(bool viewed);
    void reload(Playing which);
    void retryFailedLoads();
    void loaded(Loading& loading);
    void loadFailed(Loading& loading);
    rt::AdMobRequest request() const;

    void onMaio(rt::VideoEvent& event);
    void onNend(rt::VideoEvent& event, bool inter);
    void onAdmob(rt::VideoEvent& event);
    void onAdmobInter(rt::VideoEvent& event);

    AdManager& hub_;
    Main& main_;
    ViewedFunction onAdViewedFunction;
    bool isMaioEndView = false;
    bool isNendEndView = false;
    bool isAdmobEndView = false;
    bool isAdmobActiveCancel = false;
    bool _isVideoPlaying = false;
    bool childDirected_ = false;
    Playing playing_ = Playing::NONE;
    std::vector<int> isPlayPriority;
    std::vector<int> isPlayPriority_inter;

    std::shared_ptr<rt::EventDispatcher> maioListener_;
    std::shared_ptr<rt::NendVideo> nendVideo, nendVideo_inter;
    std::shared_ptr<rt::AdMobRewardedVideo> admobVideo;
    std::shared_ptr<rt::AdMobInterstitial> admobVideo_inter;
    Loading nendLoading_, nendLoading_inter_, admobLoading_, admobLoading_inter_;
};
