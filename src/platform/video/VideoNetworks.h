#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/event/EventDispatcher.h"

namespace rt {

/// The maio network: started once with a media key, it loads its videos by itself and shows them by zone. Its
/// notices (VideoEvent FINISHED, CLICKED, CLOSED, FAILED, CAN_SHOW_CHANGED) go to the listener last set.
class Maio {
public:
    virtual ~Maio() = default;
    /// Throws std::runtime_error when the network cannot start.
    virtual void start(const std::string& mediaKey) = 0;
    virtual bool canShow(const std::string& zone) const = 0;
    virtual void show(const std::string& zone) = 0;
    /// Replaces the listener; it is not kept alive.
    virtual void setListener(EventDispatcher* listener) = 0;
};

/// One nend video object, rewarded or interstitial, made from a zone and a key. It dispatches VideoEvent LOADED,
/// LOAD_FAILED, SHOWN, COMPLETED (watched to its end), CLOSED and PLAY_FAILED.
class NendVideo : public EventDispatcher {
public:
    virtual void load() = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

/// What goes with an AdMob load: the child-directed tag, when the request carries one.
struct AdMobRequest {
    std::optional<bool> childDirected;
};

/// AdMob's rewarded video object: VideoEvent LOADED, ERROR, OPENED, VIDEO_STARTED, REWARD, LEFT_APPLICATION,
/// CLOSED.
class AdMobRewardedVideo : public EventDispatcher {
public:
    virtual void load(const std::string& adUnitId, const AdMobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

/// AdMob's interstitial object: VideoEvent LOADED, ERROR, OPENED, LEFT_APPLICATION, CLOSED.
class AdMobInterstitial : public EventDispatcher {
public:
    virtual void setAdUnitId(const std::string& adUnitId) = 0;
    virtual void load(const AdMobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

/// The AdMob extension. Its service reports VideoEvent ERROR on itself.
class AdMob : public EventDispatcher {
public:
    /// Each throws std::runtime_error when the extension fails.
    virtual void init(const std::string& key) = 0;
    virtual bool isSupported() const = 0;
    virtual void initPlatform(const std::string& key) = 0;
    virtual bool supportsRewardedVideo() const = 0;
    virtual bool supportsInterstitial() const = 0;
    /// Null when none can be made.
    virtual std::shared_ptr<AdMobRewardedVideo> createRewardedVideo() = 0;
    virtual std::shared_ptr<AdMobInterstitial> createInterstitial() = 0;
};

/// The three video networks of the device. The runtime holds one set; tests put in FakeVideoNetworks.
class VideoNetworks {
public:
    virtual ~VideoNetworks() = default;
    virtual Maio& maio() = 0;
    /// Throws std::runtime_error when the object cannot be made.
    virtual std::shared_ptr<NendVideo> createNendVideo(const std::string& zone, const std::string& key,
                                                       bool interstitial) = 0;
    virtual AdMob& admob() = 0;
};

}  // namespace rt
