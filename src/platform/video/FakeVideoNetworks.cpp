/*
 * Writes what the fakes are asked as text into one shared log and answers with VideoEvents that
 * the runtime's scheduler dispatches later. A load settles its outcome when its timer fires, while
 * a show hands its object's notices to play(), which schedules one event for each. The fakes reach
 * the log, the load delay and play() through a reference to their FakeVideoNetworks, so it must
 * still exist whenever they are called.
 */
#include "platform/video/FakeVideoNetworks.h"

#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/time/Scheduler.h"

namespace rt {
namespace {

std::string kindName(bool interstitial) {
    return interstitial ? "interstitial" : "rewarded";
}

std::string tagText(const AdMobRequest& request) {
    if (!request.childDirected) return "untagged";
    return *request.childDirected ? "childDirected=true" : "childDirected=false";
}

// Fills the same fields whatever the type; rewardParam keeps its default. The play time is the
// notice's own delay in seconds, so afterMs 1500 gives 1.5.
VideoEvent eventOf(const FakeVideoNetworks::Notice& notice, const std::string& zone) {
    VideoEvent event(notice.type);
    event.zone = zone;
    event.skipped = notice.skipped;
    event.reason = notice.reason;
    event.playTime = notice.afterMs / 1000;
    event.canShow = true;
    return event;
}

}  // namespace

FakeVideoNetworks::FakeVideoNetworks() : maio_(std::make_shared<FakeMaio>(*this)) {}

void FakeVideoNetworks::note(const std::string& call) {
    calls.push_back(call);
}

void FakeVideoNetworks::play(EventDispatcher& target, const Notices& notices, const std::string& zone) {
    for (const Notice& notice : notices) {
        // Each delay counts from this call, not from the notice before, and is at least 1 ms: the
        // default afterMs of 0 becomes 1. The notice and zone are copied into the call, so a test
        // may change its list afterwards; the target is only referenced, and callLater gets it as
        // the owner of the call.
        runtime().scheduler().callLater(std::max(notice.afterMs, 1.0), target,
                                        [&target, notice, zone] { target.dispatchEvent(eventOf(notice, zone)); });
    }
}

void FakeVideoNetworks::FakeMaio::start(const std::string& mediaKey) {
    // Logged before the throw, so a start that fails still shows in `calls`.
    networks_.note("maio.start " + mediaKey);
    if (startThrows) throw std::runtime_error("maio cannot start");
    started = true;
}

bool FakeVideoNetworks::FakeMaio::canShow(const std::string& zone) const {
    if (!started) return false;
    // One entry in the map ends the rule that all zones can show: with only "a" set to true, "b"
    // cannot.
    if (ready.empty()) return true;
    const auto found = ready.find(zone);
    return found != ready.end() && found->second;
}

void FakeVideoNetworks::FakeMaio::show(const std::string& zone) {
    // Neither `started` nor canShow() is checked here; without a listener the request is logged
    // and nothing plays.
    networks_.note("maio.show " + zone);
    // The notices of this play go to the listener that was set for it.
    if (EventDispatcher* target = listener_.get()) networks_.play(*target, notices, zone);
}

void FakeVideoNetworks::FakeMaio::notify(const Notice& notice, const std::string& zone) {
    if (EventDispatcher* target = listener_.get()) target->dispatchEvent(eventOf(notice, zone));
}

std::shared_ptr<NendVideo> FakeVideoNetworks::createNendVideo(const std::string& zone, const std::string& key,
                                                              bool interstitial) {
    note("nend.create " + zone + " " + key + " " + kindName(interstitial));
    if (nendCreateThrows) throw std::runtime_error("nend cannot make a video");
    // The list and the caller share the object, so a test can change its flags and notices after
    // creation. A throw above leaves the list as it was.
    return nendVideos.emplace_back(std::make_shared<FakeNend>(*this, zone, key, interstitial));
}

void FakeVideoNetworks::FakeNend::load() {
    ++loads;
    networks_.note("nend.load " + zone);
    // loadFails is read when the timer fires, so it can still be changed after load(). A failed
    // load also clears a `ready` left by an earlier one.
    runtime().scheduler().callLater(networks_.loadMs, *this, [this] {
        ready = !loadFails;
        dispatchEvent(VideoEvent(ready ? VideoEvent::LOADED : VideoEvent::LOAD_FAILED));
    });
}

void FakeVideoNetworks::FakeNend::show() {
    networks_.note("nend.show " + zone);
    // A show uses the video up: isReady() is false from here until another load succeeds.
    ready = false;
    networks_.play(*this, notices, zone);
}

void FakeVideoNetworks::FakeAdMob::init(const std::string& key) {
    networks_.note("admob.init " + key);
    if (initThrows) throw std::runtime_error("AdMob cannot start");
}

void FakeVideoNetworks::FakeAdMob::initPlatform(const std::string& key) {
    networks_.note("admob.platform " + key);
}

std::shared_ptr<AdMobRewardedVideo> FakeVideoNetworks::FakeAdMob::createRewardedVideo() {
    networks_.note("admob.createRewarded");
    // Replaces the last object kept for the test; the earlier one lives on only while someone else
    // holds it.
    return rewarded = std::make_shared<FakeAdMobRewarded>(networks_);
}

std::shared_ptr<AdMobInterstitial> FakeVideoNetworks::FakeAdMob::createInterstitial() {
    networks_.note("admob.createInterstitial");
    return interstitial = std::make_shared<FakeAdMobInterstitial>(networks_);
}

void FakeVideoNetworks::FakeAdMobRewarded::load(const std::string& adUnitId, const AdMobRequest& request) {
    requests.emplace_back(adUnitId, request);
    networks_.note("admob.load " + adUnitId + " " + tagText(request));
    runtime().scheduler().callLater(networks_.loadMs, *this, [this] {
        loaded = !loadFails;
        // A failed AdMob load is an ERROR with a reason, where nend sends LOAD_FAILED.
        VideoEvent event(loaded ? VideoEvent::LOADED : VideoEvent::ERROR);
        if (!loaded) event.reason = "no fill";
        dispatchEvent(event);
    });
}

void FakeVideoNetworks::FakeAdMobRewarded::show() {
    networks_.note("admob.showRewarded");
    loaded = false;
    networks_.play(*this, notices);
}

void FakeVideoNetworks::FakeAdMobInterstitial::setAdUnitId(const std::string& id) {
    // Kept for load(), whose log line names the unit, so the id has to be set first.
    adUnitId = id;
    networks_.note("admob.interstitialUnit " + id);
}

void FakeVideoNetworks::FakeAdMobInterstitial::load(const AdMobRequest& request) {
    requests.push_back(request);
    networks_.note("admob.loadInterstitial " + adUnitId + " " + tagText(request));
    runtime().scheduler().callLater(networks_.loadMs, *this, [this] {
        loaded = !loadFails;
        VideoEvent event(loaded ? VideoEvent::LOADED : VideoEvent::ERROR);
        if (!loaded) event.reason = "no fill";
        dispatchEvent(event);
    });
}

void FakeVideoNetworks::FakeAdMobInterstitial::show() {
    networks_.note("admob.showInterstitial");
    // Cleared at once, before the first notice goes out, so each show needs a load of its own.
    loaded = false;
    networks_.play(*this, notices);
}

}  // namespace rt
