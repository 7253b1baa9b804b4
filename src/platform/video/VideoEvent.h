#pragma once

#include <string>

#include "platform/event/Event.h"

namespace rt {

/// A notice of a video network. Notices arrive between frames on the main thread, also while the app is suspended
/// (the frame rate is 0), and never reach a listener whose owner has gone.
class VideoEvent : public Event {
public:
    // maio, at the listener given to Maio::setListener.
    static constexpr const char* FINISHED = "videoFinished";                ///< zone, playTime, skipped, rewardParam
    static constexpr const char* CLICKED = "videoClicked";                  ///< zone
    static constexpr const char* CLOSED = "videoClosed";                    ///< zone (maio); nend and AdMob objects too
    static constexpr const char* FAILED = "videoFailed";                    ///< zone, reason
    static constexpr const char* CAN_SHOW_CHANGED = "videoCanShowChanged";  ///< zone, canShow
    // nend, at a NendVideo.
    static constexpr const char* LOADED = "videoLoaded";  ///< AdMob objects too
    static constexpr const char* LOAD_FAILED = "videoLoadFailed";
    static constexpr const char* SHOWN = "videoShown";
    static constexpr const char* COMPLETED = "videoCompleted";
    static constexpr const char* PLAY_FAILED = "videoPlayFailed";
    // AdMob, at an AdMobRewardedVideo or AdMobInterstitial (ERROR also at AdMob itself, for its service).
    static constexpr const char* ERROR = "videoError";  ///< reason
    static constexpr const char* OPENED = "videoOpened";
    static constexpr const char* VIDEO_STARTED = "videoStarted";
    static constexpr const char* REWARD = "videoReward";  ///< rewardParam
    static constexpr const char* LEFT_APPLICATION = "videoLeftApplication";

    explicit VideoEvent(std::string_view type) : Event(type) {}

    std::string zone;
    double playTime = 0;
    bool skipped = false;
    bool canShow = false;
    std::string rewardParam;
    std::string reason;
};

}  // namespace rt
