#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ads/AdManager.h"
#include "ads/VideoRewardID.h"

/// The video adverts. On the desktop no network loads a video, though a test can say that one has.
class VideoRewardsPlus {
public:
    explicit VideoRewardsPlus(AdManager& hub) : hub_(hub) {}

    void create() { videoNG = std::make_unique<VideoRewardID>(); }

    bool isAdAvailable_Inter() const { return interstitialLoaded; }
    bool isAdAvailable_Reward() const { return rewardLoaded; }
    /// False when no video is loaded or one is playing.
    bool playAd_Inter(std::function<void(bool viewed)> onEnd) { return play(interstitialLoaded, std::move(onEnd)); }
    bool playAd_Reward(std::function<void(bool viewed)> onEnd) { return play(rewardLoaded, std::move(onEnd)); }
    /// The video has been closed, watched to its end or not.
    void onVideoClosed(bool viewed = true) {
        isVideoPlaying = false;
        if (auto onEnd = std::exchange(onEnd_, nullptr)) onEnd(viewed);
        hub_._videoEnd();
    }

    std::unique_ptr<VideoRewardID> videoNG;
    bool isVideoPlaying = false;
    bool interstitialLoaded = false;
    bool rewardLoaded = false;

private:
    bool play(bool& loaded, std::function<void(bool)> onEnd) {
        if (isVideoPlaying || !std::exchange(loaded, false)) return false;
        isVideoPlaying = true;
        onEnd_ = std::move(onEnd);
        hub_._videoStart();
        return true;
    }

    AdManager& hub_;
    std::function<void(bool)> onEnd_;
};
