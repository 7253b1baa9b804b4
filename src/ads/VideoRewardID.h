#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Object.h"
#include "platform/net/URLLoader.h"
#include "platform/time/Timer.h"

class Main;
class VideoRewardsPlus;

/// Asks the app server once a run which video networks to use, with their keys, zones and shares, and has the
/// mediation create them from the answer. A failed request is asked again every 15 s, or at the resume when it
/// failed while the app was away.
class VideoRewardID : public rt::Object {
public:
    // The names of the answer.
    static constexpr const char* MAIO_KEY_IOS = "maio_key_ios";
    static constexpr const char* MAIO_ZONE_IOS = "maio_zone_ios";
    static constexpr const char* MAIO_PER_IOS = "maio_per_ios";
    static constexpr const char* NEND_KEY_IOS = "nend_key_ios";
    static constexpr const char* NEND_ZONE_IOS = "nend_zone_ios";
    static constexpr const char* NEND_PER_IOS = "nend_per_ios";
    static constexpr const char* ADMOB_KEY_IOS = "admob_key_ios";
    static constexpr const char* ADMOB_ZONE_IOS = "admob_zone_ios";
    static constexpr const char* ADMOB_PER_IOS = "admob_per_ios";
    static constexpr const char* MAIO_KEY_AND = "maio_key_and";
    static constexpr const char* MAIO_ZONE_AND = "maio_zone_and";
    static constexpr const char* MAIO_PER_AND = "maio_per_and";
    static constexpr const char* NEND_KEY_AND = "nend_key_and";
    static constexpr const char* NEND_ZONE_AND = "nend_zone_and";
    static constexpr const char* NEND_PER_AND = "nend_per_and";
    static constexpr const char* ADMOB_KEY_AND = "admob_key_and";
    static constexpr const char* ADMOB_ZONE_AND = "admob_zone_and";
    static constexpr const char* ADMOB_PER_AND = "admob_per_and";
    static constexpr const char* VIDEO_CHILD_DIRECTED = "chd";
    /// The interstitial's names are these with "_inter" after them ("maio_key_ios_inter").
    static constexpr const char* INTER = "_inter";

    static constexpr double TIMEOUT_MS = 10000;
    static constexpr double RETRY_MS = 15000;
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 << 10;

    /// Works out the system code and sends the first request.
    VideoRewardID(VideoRewardsPlus& videoRewards, Main& main);

    /// At a resume: a retry that waited for it starts.
    void _fukki();
    void check_start();
    /// "" for a name that the answer lacks or that says "undefined".
    static std::string nullToBlank(const std::map<std::string, std::string>& values, const std::string& name);
    /// The answer's values, or false when it is not exactly name=value pairs of the known names.
    static bool decode(std::string_view answer, std::map<std::string, std::string>& values);

    /// 1 when a failure met a suspended app: the retry waits for the resume.
    int chudanFlg = 0;
    /// The system code sent as `os`.
    const int os;

private:
    void _complete();
    void _error();
    void createNetworks(std::map<std::string, std::string>& values) const;

    VideoRewardsPlus& video_rewards;
    Main& main_;
    rt::URLLoader loader_;
    /// Started at the first failure and never stopped; it requests only while it has its handler.
    rt::Timer send_timer;
    bool sendHandler_ = false;
};
