/*
 * Runs rewarded and interstitial videos from three networks behind one interface. create asks the
 * server for settings, and the answer comes back through the create methods, which store shares
 * and zones, build the video objects and start their first loads. A play goes from playAd or
 * playAd_Inter to _play, which walks the order drawn by randGet and starts the first network that
 * is ready. From then on playing_ names the running object, and the handlers use it to tell a
 * notice of the play from one of a load. closePlay ends a play: callback, reload, then the hub.
 */
#include "ads/VideoRewardsPlus.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ads/AdManager.h"
#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"
#include "platform/video/VideoEvent.h"
#include "state/MyUtil.h"
#include "state/Numbers.h"

namespace {

/// A share, or the child-directed flag, as the game reads whole numbers: a leading sign and digits, a fraction
/// dropped ("30.5" is 30, "+1" and "1.0" are 1); an empty text, or one that is no number, is 0.
int toShare(const std::string& per) {
    return numbers::whole(numbers::parse(per));
}

double nowMs() {
    return rt::runtime().time().nowMs();
}

}  // namespace

VideoRewardsPlus::VideoRewardsPlus(AdManager& hub, Main& main) : hub_(hub), main_(main) {}

VideoRewardsPlus::~VideoRewardsPlus() = default;

void VideoRewardsPlus::create() {
    // The VideoRewardID constructor sends the request at once, and its answer calls the create
    // methods of this object, so this object must outlive it.
    videoNG = std::make_unique<VideoRewardID>(*this, main_);
}

// The sign of a share matters to the ordering: a positive one can earn places in the bag, 0 leaves
// the network as a fallback, and a negative one keeps it out of the followers in randGet. An
// unknown network gets -1 and so counts as excluded.
int VideoRewardsPlus::share(int network, int kind) const {
    const bool inter = kind == KIND_INTER;
    switch (network) {
        case PriorityMaioNum:
            return inter ? priority_maio_per_inter : priority_maio_per;
        case PriorityNendNum:
            return inter ? priority_nend_per_inter : priority_nend_per;
        case PriorityAdmobNum:
            return inter ? priority_admob_per_inter : priority_admob_per;
        default:
            return -1;
    }
}

// Creation ---------------------------------------------------------------------------------------------------------

void VideoRewardsPlus::createMaio(const std::string& key, const std::string& zone, const std::string& per,
                                  const std::string& key_inter, const std::string& zone_inter,
                                  const std::string& per_inter, const std::string& /*chd*/) {
    // One key of either kind is enough to go on. Share and zone are stored only for a kind that
    // has a key; the other kind keeps the values it had.
    if (isMaioCreated || (key.empty() && key_inter.empty())) return;
    if (!key.empty()) priority_maio_per = toShare(per), maio_zone = zone;
    if (!key_inter.empty()) priority_maio_per_inter = toShare(per_inter), maio_zone_inter = zone_inter;
    try {
        // Both kinds run on this one start, so a single flag serves both and only their zones
        // differ. The interstitial's key is used just when the rewarded one is empty.
        rt::runtime().video().maio().start(key.empty() ? key_inter : key);
        isMaioCreated = true;
    } catch (const std::exception&) {
        // Not created; the other networks work on.
    }
}

void VideoRewardsPlus::createNend(const std::string& key, const std::string& zone, const std::string& per,
                                  const std::string& key_inter, const std::string& zone_inter,
                                  const std::string& per_inter, const std::string& /*chd*/) {
    // The flag tested here is the rewarded kind's alone. When only the interstitial came up, a
    // later call gets past this line, and the created test inside make keeps the interstitial from
    // being built again.
    if (isNendCreated || (key.empty() && key_inter.empty())) return;
    if (!key.empty()) priority_nend_per = toShare(per), nend_zone = zone;
    if (!key_inter.empty()) priority_nend_per_inter = toShare(per_inter), nend_zone_inter = zone_inter;
    const auto make = [this](const std::string& objectZone, const std::string& objectKey, bool inter,
                             std::shared_ptr<rt::NendVideo>& object, bool& created) {
        if (objectKey.empty() || created) return;
        try {
            object = rt::runtime().video().createNendVideo(objectZone, objectKey, inter);
            for (const char* type : {rt::VideoEvent::LOADED, rt::VideoEvent::LOAD_FAILED, rt::VideoEvent::COMPLETED,
                                     rt::VideoEvent::CLOSED, rt::VideoEvent::PLAY_FAILED}) {
                // Listeners go on before load, so that no load notice can be missed. The handler
                // is bound to its kind, because both objects report to the same onNend.
                object->addEventListener(type, {this, [this, inter](rt::VideoEvent& event) { onNend(event, inter); }});
            }
            object->load();
            // Set only after everything above succeeded; a throw resets the object and leaves the
            // flag false. isReady and retryFailedLoads rely on this pairing, since they use the
            // pointer without a null check once the flag is true.
            created = true;
        } catch (const std::exception&) {
            object = nullptr;
        }
    };
    make(zone, key, false, nendVideo, isNendCreated);
    make(zone_inter, key_inter, true, nendVideo_inter, isNendCreated_inter);
}

rt::AdMobRequest VideoRewardsPlus::request() const {
    // Every request carries the tag, so that an app for children is never served as one for adults.
    return {.childDirected = childDirected_};
}

void VideoRewardsPlus::createAdmob(const std::string& key, const std::string& zone, const std::string& per,
                                   const std::string& key_inter, const std::string& zone_inter,
                                   const std::string& per_inter, const std::string& chd) {
    if (isAdmobCreated || (key.empty() && key_inter.empty())) return;
    if (!key.empty()) priority_admob_per = toShare(per), admob_zone = zone;
    if (!key_inter.empty()) priority_admob_per_inter = toShare(per_inter), admob_zone_inter = zone_inter;
    // Must be settled before the first load below, because request() copies it into each request.
    // "1" gives true; "0", an empty text and a text that is no number give false.
    childDirected_ = toShare(chd) > 0;
    rt::AdMob& admob = rt::runtime().video().admob();
    const auto initialise = [&](const std::string& initKey) {
        admob.init(initKey);
        if (!admob.isSupported()) return false;
        // The handler is empty on purpose of the flow here: errors of the platform object change
        // no state, while each video object reports its own through onAdmob or onAdmobInter.
        admob.addEventListener(rt::VideoEvent::ERROR, {this, [] {}});
        admob.initPlatform(initKey);
        return true;
    };
    if (!key.empty()) {
        try {
            if (initialise(key) && admob.supportsRewardedVideo()) admobVideo = admob.createRewardedVideo();
            if (admobVideo) {
                for (const char* type :
                     {rt::VideoEvent::LOADED, rt::VideoEvent::ERROR, rt::VideoEvent::OPENED, rt::VideoEvent::CLOSED,
                      rt::VideoEvent::LEFT_APPLICATION, rt::VideoEvent::VIDEO_STARTED, rt::VideoEvent::REWARD}) {
                    admobVideo->addEventListener(type, {this, &VideoRewardsPlus::onAdmob});
                }
                // Raised only once the object exists, which is what lets isReady and the retries
                // use admobVideo without a null check.
                isAdmobCreated = true;
                admobVideo->load(admob_zone, request());
            }
        } catch (const std::exception&) {
            // The rewarded kind stays as far as it got.
        }
    }
    if (!key_inter.empty()) {
        try {
            // This block can run again when an earlier call brought up only the interstitial. The
            // null test then keeps the existing object, so its listeners are not added a second
            // time.
            if (initialise(key_inter) && admob.supportsInterstitial() && !admobVideo_inter) {
                admobVideo_inter = admob.createInterstitial();
                if (admobVideo_inter) {
                    // The interstitial keeps its zone in the object, so its loads pass only the
                    // request; the rewarded video is given its zone anew at each load.
                    admobVideo_inter->setAdUnitId(admob_zone_inter);
                    for (const char* type : {rt::VideoEvent::LOADED, rt::VideoEvent::ERROR, rt::VideoEvent::CLOSED,
                                             rt::VideoEvent::LEFT_APPLICATION, rt::VideoEvent::OPENED}) {
                        admobVideo_inter->addEventListener(type, {this, &VideoRewardsPlus::onAdmobInter});
                    }
                }
            }
            if (admobVideo_inter) {
                isAdmobCreated_inter = true;
                admobVideo_inter->load(request());
            }
        } catch (const std::exception&) {
        }
    }
}

// Availability and play ---------------------------------------------------------------------------------------------

bool VideoRewardsPlus::isReady(int network, int kind) const {
    // The created flag is tested before the object is touched, so a network that never came up is
    // simply not ready. An exception from a network counts as not ready too, which lets the caller
    // move on to the next one.
    const bool inter = kind == KIND_INTER;
    try {
        switch (network) {
            case PriorityMaioNum:
                return isMaioCreated && rt::runtime().video().maio().canShow(inter ? maio_zone_inter : maio_zone);
            case PriorityNendNum:
                return inter ? isNendCreated_inter && nendVideo_inter->isReady()
                             : isNendCreated && nendVideo->isReady();
            case PriorityAdmobNum:
                return inter ? isAdmobCreated_inter && admobVideo_inter->isLoaded()
                             : isAdmobCreated && admobVideo->isLoaded();
            default:
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}

bool VideoRewardsPlus::isAdAvailable() {
    // Failed loads have no timer of their own: this query, its interstitial twin and _play restart
    // those that are due. A load restarted here need not be ready in time for the answer below.
    retryFailedLoads();
    return isReady(PriorityMaioNum, KIND_REWARD) || isReady(PriorityNendNum, KIND_REWARD) ||
           isReady(PriorityAdmobNum, KIND_REWARD);
}

bool VideoRewardsPlus::isAdAvailable_Inter() {
    retryFailedLoads();
    return isReady(PriorityMaioNum, KIND_INTER) || isReady(PriorityNendNum, KIND_INTER) ||
           isReady(PriorityAdmobNum, KIND_INTER);
}

bool VideoRewardsPlus::playAd(ViewedFunction onAdViewed) {
    playDotti = KIND_REWARD;
    return _play(std::move(onAdViewed));
}

bool VideoRewardsPlus::playAd_Inter(ViewedFunction onAdViewed) {
    playDotti = KIND_INTER;
    return _play(std::move(onAdViewed));
}

bool VideoRewardsPlus::_play(ViewedFunction onAdViewed) {
    // One play at a time, whatever its kind; the flag falls again in onAdFinished.
    if (_isVideoPlaying) return false;
    retryFailedLoads();
    // Each call takes an entry from the bag, even if that network turns out not to be ready and a
    // follower plays instead.
    for (const int network : randGet(playDotti)) {
        if (!isReady(network, playDotti)) continue;
        // A network that was ready but does not start ends the attempt: start has already taken
        // the callback and dropped it, so there is none left for the next network.
        if (!start(network, playDotti, onAdViewed)) return false;
        hub_._videoStart();
        return true;
    }
    return false;
}

// Takes over the callback, clears the viewed flag of the chosen network and shows the video.
// Readiness is asked once more just before the show, and a refusal is thrown so that it shares the
// cleanup of a failed show.
bool VideoRewardsPlus::start(int network, int kind, ViewedFunction& onAdViewed) {
    const bool inter = kind == KIND_INTER;
    onAdViewedFunction = std::move(onAdViewed);
    try {
        if (network == PriorityMaioNum) {
            isMaioEndView = false;
            rt::Maio& maio = rt::runtime().video().maio();
            maioListener_ = std::make_shared<rt::EventDispatcher>();
            for (const char* type : {rt::VideoEvent::FINISHED, rt::VideoEvent::CAN_SHOW_CHANGED,
                                     rt::VideoEvent::CLICKED, rt::VideoEvent::CLOSED, rt::VideoEvent::FAILED}) {
                maioListener_->addEventListener(type, {this, &VideoRewardsPlus::onMaio});
            }
            // maio receives a bare pointer, so maioListener_ has to keep the dispatcher alive for
            // as long as maio may report to it.
            maio.setListener(maioListener_.get());
            const std::string& zone = inter ? maio_zone_inter : maio_zone;
            if (!maio.canShow(zone)) throw std::runtime_error("no video");
            // Set before show, because the handlers ignore play notices that do not match
            // playing_. The other networks keep the same order.
            playing_ = Playing::MAIO;
            maio.show(zone);
        } else if (network == PriorityNendNum) {
            isNendEndView = false;
            rt::NendVideo& object = inter ? *nendVideo_inter : *nendVideo;
            if (!object.isReady()) throw std::runtime_error("no video");
            playing_ = inter ? Playing::NEND_INTER : Playing::NEND;
            object.show();
        } else {
            isAdmobEndView = false;
            if (inter) {
                if (!admobVideo_inter->isLoaded()) throw std::runtime_error("no video");
                playing_ = Playing::ADMOB_INTER;
                admobVideo_inter->show();
            } else {
                // Until the reward arrives, leaving the app from a rewarded video is not passed on
                // to the hub.
                isAdmobActiveCancel = false;
                if (!admobVideo->isLoaded()) throw std::runtime_error("no video");
                playing_ = Playing::ADMOB;
                admobVideo->show();
            }
        }
    } catch (const std::exception&) {
        // Undoes the start: with playing_ at NONE, a late notice from this attempt cannot close a
        // play, and the callback is released without being called.
        playing_ = Playing::NONE;
        onAdViewedFunction = nullptr;
        return false;
    }
    _isVideoPlaying = true;
    return true;
}

// The order of networks ---------------------------------------------------------------------------------------------

void VideoRewardsPlus::shuffle(std::vector<int>& list) const {
    // Each order equally likely: every place takes one of the entries not yet placed.
    const int n = static_cast<int>(list.size());
    // With three entries, place 0 draws from 0 to 2 and place 1 from 1 to 2, and the last entry
    // stays where it is: 3 times 2 makes the six possible orders. Lists of none or one skip the
    // loop.
    for (int i = 0; i + 1 < n; ++i) std::swap(list[i], list[MyUtil::xGetRandom(i, n - 1)]);
}

// Puts one entry into the bag for every full 5 of share. Shares of 50, 30 and 20 give 10, 6 and 4
// entries, so over 20 draws each network comes first exactly in proportion, only the order being
// random. A share of 0 or less adds nothing.
void VideoRewardsPlus::randSet(std::vector<int>& bag, int kind) {
    for (int network = 1; network <= VIDEO_LENGTH; ++network) {
        const int share = this->share(network, kind);
        for (int draw = 0; draw < share / 5; ++draw) bag.push_back(network);
    }
    shuffle(bag);
}

// The fallback when no share fills the bag: the networks at exactly 0, in random order. The result
// may be empty, and _play then returns false.
std::vector<int> VideoRewardsPlus::normalRandGet(int kind) const {
    std::vector<int> order;
    for (int network = 1; network <= VIDEO_LENGTH; ++network) {
        if (share(network, kind) == 0) order.push_back(network);
    }
    shuffle(order);
    return order;
}

// Returns the networks in the order to try them: first the one drawn from the bag, then the others
// as substitutes. Each kind has its own bag, refilled only when it runs empty, which keeps the
// proportions exact over a whole bag.
std::vector<int> VideoRewardsPlus::randGet(int kind) {
    std::vector<int>& bag = kind == KIND_REWARD ? isPlayPriority : isPlayPriority_inter;
    if (bag.empty()) randSet(bag, kind);
    if (bag.empty()) return normalRandGet(kind);
    const int first = bag.back();
    bag.pop_back();
    std::vector<int> others;
    for (int network = 1; network <= VIDEO_LENGTH; ++network) {
        if (network != first) others.push_back(network);
    }
    // Reads exactly two others, so this step holds for a VIDEO_LENGTH of three; a further network
    // would need it rewritten.
    const int a = share(others[0], kind);
    const int b = share(others[1], kind);
    std::vector<int> order{first};
    // Unequal shares with a positive one among them fix the order: 30 and 10 give the 30 first,
    // and 30 and -1 give the 30 alone. Only the smaller needs the sign test, as the larger is
    // above 0 here.
    if (a != b && std::max(a, b) > 0) {
        const int larger = a > b ? others[0] : others[1];
        const int smaller = a > b ? others[1] : others[0];
        order.push_back(larger);
        if (share(smaller, kind) >= 0) order.push_back(smaller);
        return order;
    }
    // Reached with equal shares or none above 0. Two at 20 follow in random order; of 0 and -1
    // only the 0 is left.
    std::vector<int> rest;
    for (const int network : others) {
        if (share(network, kind) >= 0) rest.push_back(network);
    }
    shuffle(rest);
    order.insert(order.end(), rest.begin(), rest.end());
    return order;
}

// The end of a play -------------------------------------------------------------------------------------------------

void VideoRewardsPlus::onAdFinished() {
    // Cleared before the hub is told, so that the hub finds no play running any more.
    _isVideoPlaying = false;
    hub_._videoEnd();
}

// Ends the current play once. playing_ and the callback are emptied before anything else runs, so
// a second closing notice no longer matches and the callback cannot run twice. An interstitial
// always reports false. During the callback _isVideoPlaying is still true, so a new play asked for
// there is refused.
void VideoRewardsPlus::closePlay(bool viewed) {
    const Playing closed = std::exchange(playing_, Playing::NONE);
    if (ViewedFunction callback = std::exchange(onAdViewedFunction, nullptr)) {
        callback(playDotti == KIND_REWARD && viewed);
    }
    // Fetches the next video of the object just shown. It needs the saved value, since playing_ is
    // NONE by now. For maio nothing is loaded here.
    reload(closed);
    onAdFinished();
}

void VideoRewardsPlus::reload(Playing which) {
    try {
        switch (which) {
            case Playing::NEND:
                nendVideo->load();
                break;
            case Playing::NEND_INTER:
                nendVideo_inter->load();
                break;
            case Playing::ADMOB:
                admobVideo->load(admob_zone, request());
                break;
            case Playing::ADMOB_INTER:
                admobVideo_inter->load(request());
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // Tried again at a later opener.
    }
}

void VideoRewardsPlus::loaded(Loading& loading) {
    // Puts every field back to its default, the waiting time included, so the next failure starts
    // from the shortest wait.
    loading = {};
}

void VideoRewardsPlus::loadFailed(Loading& loading) {
    loading.failed = true;
    // Uses the current wait and only then doubles it: from a first wait of w, failures in a row
    // wait w, 2w, 4w and so on up to RELOAD_WAIT_MAX_MS.
    loading.retryAtMs = nowMs() + loading.waitMs;
    loading.waitMs = std::min(loading.waitMs * 2, RELOAD_WAIT_MAX_MS);
}

void VideoRewardsPlus::retryFailedLoads() {
    const double now = nowMs();
    const auto retry = [&](Loading& loading, Playing which) {
        if (!loading.failed || now < loading.retryAtMs) return;
        // Cleared before the load, so that further queries do not restart it while it is under
        // way; a new failure notice sets it again.
        loading.failed = false;
        reload(which);
    };
    if (isNendCreated) retry(nendLoading_, Playing::NEND);
    if (isNendCreated_inter) retry(nendLoading_inter_, Playing::NEND_INTER);
    if (isAdmobCreated) retry(admobLoading_, Playing::ADMOB);
    if (isAdmobCreated_inter) retry(admobLoading_inter_, Playing::ADMOB_INTER);
}

// The networks' notices ---------------------------------------------------------------------------------------------

void VideoRewardsPlus::onMaio(rt::VideoEvent& event) {
    // The same zone check is not needed here: maio reports only through the listener of the play,
    // and anything outside a play is dropped.
    if (playing_ != Playing::MAIO) return;
    const std::string& type = event.type();
    if (type == rt::VideoEvent::FINISHED) {
        // A finished video counts as viewed unless it was skipped; a click, below, counts as
        // viewed even then.
        if (playDotti == KIND_REWARD) isMaioEndView = !event.skipped;
    } else if (type == rt::VideoEvent::CLICKED) {
        if (playDotti == KIND_REWARD) isMaioEndView = true;
    } else if (type == rt::VideoEvent::CLOSED || type == rt::VideoEvent::FAILED) {
        closePlay(std::exchange(isMaioEndView, false));
    }
}

void VideoRewardsPlus::onNend(rt::VideoEvent& event, bool inter) {
    const std::string& type = event.type();
    // Load notices are handled before any look at playing_, because they may arrive while another
    // video is playing.
    Loading& loading = inter ? nendLoading_inter_ : nendLoading_;
    if (type == rt::VideoEvent::LOADED) return loaded(loading);
    if (type == rt::VideoEvent::LOAD_FAILED) return loadFailed(loading);
    if (type == rt::VideoEvent::COMPLETED) {
        if (playDotti == KIND_REWARD) isNendEndView = true;
        return;
    }
    // COMPLETED only notes the view; the play ends with the closing or failure notice, and only
    // when it comes from the object that is playing.
    const bool mine = playing_ == (inter ? Playing::NEND_INTER : Playing::NEND);
    if (mine && (type == rt::VideoEvent::CLOSED || type == rt::VideoEvent::PLAY_FAILED)) closePlay(isNendEndView);
}

void VideoRewardsPlus::onAdmob(rt::VideoEvent& event) {
    const std::string& type = event.type();
    const bool mine = playing_ == Playing::ADMOB;
    if (type == rt::VideoEvent::LOADED) {
        loaded(admobLoading_);
    } else if (type == rt::VideoEvent::REWARD) {
        // The reward does two things: the close will report the video as viewed, and leaving the
        // app is passed to the hub from now on.
        if (mine) isAdmobEndView = isAdmobActiveCancel = true;
    } else if (type == rt::VideoEvent::LEFT_APPLICATION) {
        if (mine && isAdmobActiveCancel) hub_._videoLeft();
    } else if (type == rt::VideoEvent::CLOSED) {
        if (mine) closePlay(isAdmobEndView);
    } else if (type == rt::VideoEvent::ERROR) {
        // ERROR serves for loads and plays alike, and playing_ tells them apart: during this
        // object's play it ends the play, keeping a reward already earned; otherwise it schedules
        // another load.
        mine ? closePlay(isAdmobEndView) : loadFailed(admobLoading_);
    }
}

void VideoRewardsPlus::onAdmobInter(rt::VideoEvent& event) {
    const std::string& type = event.type();
    const bool mine = playing_ == Playing::ADMOB_INTER;
    if (type == rt::VideoEvent::LOADED) {
        loaded(admobLoading_inter_);
    } else if (type == rt::VideoEvent::LEFT_APPLICATION) {
        // Passed on without waiting for a reward, since an interstitial has none.
        if (mine) hub_._videoLeft();
    } else if (type == rt::VideoEvent::CLOSED) {
        if (mine) closePlay(isAdmobEndView);
    } else if (type == rt::VideoEvent::ERROR) {
        mine ? closePlay(isAdmobEndView) : loadFailed(admobLoading_inter_);
    }
}
