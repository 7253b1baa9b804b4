/*
 * Fetches the video network settings from the app server and hands them to VideoRewardsPlus as
 * creation calls. check_start sends the request, _complete checks and decodes the answer, and
 * createNetworks turns it into one call per network. A failed request, a malformed answer or an
 * exception goes to _error, which either starts the repeating timer or, while the app is
 * suspended, leaves a mark for _fukki. sendHandler_ is the gate between them: a timer tick sends
 * only while it is true.
 */
#include "ads/VideoRewardID.h"

#include <array>
#include <cmath>
#include <optional>

#include "ads/VideoRewardsPlus.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/event/ErrorEvent.h"
#include "platform/net/ServerURL.h"
#include "platform/net/URLVariables.h"
#include "platform/text/Utf8.h"
#include "shell/Main.h"
#include "state/MyUtil.h"
#include "state/Numbers.h"

namespace {

constexpr std::array<const char*, 3> NETWORKS{"maio", "nend", "admob"};

/// "maio_key_ios", "maio_key_ios_inter" and their kin.
std::string nameOf(const char* network, const char* field, const char* system, bool inter) {
    return std::string(network) + "_" + field + "_" + system + (inter ? VideoRewardID::INTER : "");
}

/// A share read as the game reads whole numbers ("30.5" is 30, "+1" is 1, an empty text 0); a missing name or a text
/// that is no number is none.
std::optional<int> asShare(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    const double number = numbers::parse(found->second);
    if (std::isnan(number)) return std::nullopt;
    return numbers::whole(number);
}

}  // namespace

VideoRewardID::VideoRewardID(VideoRewardsPlus& videoRewards, Main& main)
    : os(rt::runtime().device().videoSystemCode()),
      video_rewards(videoRewards),
      main_(main),
      send_timer(RETRY_MS, 0, [this] {
          if (sendHandler_) check_start();
      }) {
    loader_.addEventListener(rt::Event::COMPLETE, {this, &VideoRewardID::_complete});
    loader_.addEventListener(rt::ErrorEvent::IO_ERROR, {this, &VideoRewardID::_error});
    // Comes last, since the listeners must be in place before the request goes out.
    check_start();
}

void VideoRewardID::_fukki() {
    if (chudanFlg != 1) return;
    chudanFlg = 0;
    sendHandler_ = true;
    send_timer.start();
}

void VideoRewardID::check_start() {
    const std::string query = "?app_id=" + std::to_string(Main::appID) + "&os=" + std::to_string(os) +
                              "&xram=" + std::to_string(MyUtil::xGetRandomQuery(1, 1000));
    loader_.load(rt::serverURL(main_.domain, "/api_v1/get_reword_ver2.php" + query), TIMEOUT_MS, MAX_ANSWER_BYTES);
    // Closes the gate, so that the timer, which keeps ticking, sends no second request while this
    // one is out.
    sendHandler_ = false;
}

std::string VideoRewardID::nullToBlank(const std::map<std::string, std::string>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() || found->second == "undefined" ? "" : found->second;
}

bool VideoRewardID::decode(std::string_view answer, std::map<std::string, std::string>& values) {
    // Every pair has a name and its "="; anything else is no answer of the server's. A name the game does not know
    // is left aside, so that a field added on the server turns no video off.
    for (std::size_t start = 0; start <= answer.size();) {
        // The last pair has no & after it, so it ends with the text; start then passes the size
        // and the loop stops. In "a=1&" the second pass begins at 4, which is the size, finds an
        // empty pair and refuses the answer.
        const std::size_t end = std::min(answer.find('&', start), answer.size());
        const std::string_view pair = answer.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return false;
        if (rt::URLVariables::parse(pair.substr(0, equals)).values.size() != 1) return false;
        start = end + 1;
    }
    values = rt::URLVariables::parse(answer).values;
    return true;
}

void VideoRewardID::_complete() {
    loader_.close();
    sendHandler_ = false;
    if (!rt::utf8::isText(loader_.data())) return _error();
    const std::string answer = MyUtil::trim(loader_.data());
    // An empty answer: no video networks in this run, and no more asking.
    if (answer.empty()) return;
    std::map<std::string, std::string> values;
    if (!decode(answer, values)) return _error();
    try {
        createNetworks(values);
    } catch (const std::exception&) {
        // A later answer runs the creation again, where the created flags keep a network that is
        // already up from being made twice.
        _error();
    }
}

void VideoRewardID::createNetworks(std::map<std::string, std::string>& values) const {
    const rt::Device& device = rt::runtime().device();
    const char* system = device.isIOS() ? "ios" : "and";
    // Abroad, a share for AdMob leaves the other two networks out of that kind.
    if (!MyUtil::checkJP()) {
        for (const bool inter : {false, true}) {
            // With admob_per_and at 0 or more, nend_key_and and maio_key_and become empty, and the
            // create methods skip a kind whose key is empty. A missing, unreadable or negative
            // share leaves the answer as it came. Rewarded and interstitial are judged apart.
            const std::optional<int> admob = asShare(values, nameOf("admob", "per", system, inter));
            if (!admob || *admob < 0) continue;
            values[nameOf("nend", "key", system, inter)] = "";
            values[nameOf("maio", "key", system, inter)] = "";
        }
    }
    // On a desktop the answer is accepted but creates nothing, and it is not asked for again.
    if (!device.isIOS() && device.isDesktop()) return;
    const auto texts = [&](const char* network, const char* field, bool inter) {
        return nullToBlank(values, nameOf(network, field, system, inter));
    };
    const std::string chd = nullToBlank(values, VIDEO_CHILD_DIRECTED);
    using Create =
        void (VideoRewardsPlus::*)(const std::string&, const std::string&, const std::string&, const std::string&,
                                   const std::string&, const std::string&, const std::string&);
    const std::array<std::pair<const char*, Create>, 3> creates{{{"maio", &VideoRewardsPlus::createMaio},
                                                                 {"nend", &VideoRewardsPlus::createNend},
                                                                 {"admob", &VideoRewardsPlus::createAdmob}}};
    // The argument order is that of the create methods: key, zone and share of the rewarded kind,
    // the same three of the interstitial, then the child-directed flag.
    for (const auto& [network, create] : creates) {
        (video_rewards.*create)(texts(network, "key", false), texts(network, "zone", false),
                                texts(network, "per", false), texts(network, "key", true), texts(network, "zone", true),
                                texts(network, "per", true), chd);
    }
}

void VideoRewardID::_error() {
    loader_.close();
    if (main_.chudanFlg == 0) {
        sendHandler_ = true;
        send_timer.start();
    } else {
        // No timer starts here; _fukki opens the gate at the resume, and the request follows at a
        // tick of the timer, not at once.
        chudanFlg = 1;
    }
}
