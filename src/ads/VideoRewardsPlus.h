#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ads/AdManager.h"
#include "ads/VideoRewardID.h"

/// The video adverts. A stand-in so far: no network loads a video, though a test can say that one has.
class VideoRewardsPlus {
public:
    explicit VideoRewardsPlus(AdManager& hub) : hub_(hub) {}

    void create() { videoNG = std::make_unique<VideoRewardID>(); }

    bool isAdAvailable_Inter() const { return interstitialLoaded; }
    /// False when no video is loaded or one is playing.
    bool playAd_Inter(std::function<void(bool viewed)> onEnd) {
        if (isVideoPlaying || !std::exchange(interstitialLoaded, false)) return false;
        isVideoPlaying = true;
        onEnd_ = std::move(onEnd);
        hub_._videoStart();
        return true;
    }
    void onVideoClosed() {
        isVideoPlaying = false;
        onEnd_(true);
        hub_._videoEnd();
    }

    std::unique_ptr<VideoRewardID> videoNG;
    bool isVideoPlaying = false;
    bool interstitialLoaded = false;

private:
    AdManager& hub_;
    std::function<void(bool)> onEnd_;
};
