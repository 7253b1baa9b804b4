#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/video/VideoEvent.h"
#include "platform/video/VideoNetworks.h"

namespace rt {

/// Video networks for tests. Everything they are asked is written to `calls` ("maio.start KEY", "nend.create ZONE
/// KEY rewarded", "admob.load UNIT childDirected=true", ...). Loads succeed after `loadMs` unless told otherwise, and
/// a show plays its object's `notices`, each `afterMs` after the show, on the scheduler: they arrive while the frame
/// rate is 0 too.
class FakeVideoNetworks final : public VideoNetworks {
public:
    struct Notice {
        std::string type;  ///< a VideoEvent type
        double afterMs = 0;
        bool skipped = false;
        std::string reason;
    };
    using Notices = std::vector<Notice>;

    class FakeMaio final : public Maio, public Object {
    public:
        explicit FakeMaio(FakeVideoNetworks& networks) : networks_(networks) {}
        void start(const std::string& mediaKey) override;
        bool canShow(const std::string& zone) const override;
        void show(const std::string& zone) override;
        void setListener(EventDispatcher* listener) override { listener_ = listener; }

        /// Sends a notice to the listener now, with the zone filled in.
        void notify(const Notice& notice, const std::string& zone);

        bool startThrows = false;
        bool started = false;
        /// Zones that can show; while empty, every zone can once started.
        std::map<std::string, bool> ready;
        Notices notices{{VideoEvent::FINISHED, 1000}, {VideoEvent::CLOSED, 1001}};
        EventDispatcher* listener() const { return listener_.get(); }

    private:
        FakeVideoNetworks& networks_;
        Weak<EventDispatcher> listener_;
    };

    class FakeNend final : public NendVideo {
    public:
        FakeNend(FakeVideoNetworks& networks, std::string zoneId, std::string apiKey, bool isInterstitial)
            : zone(std::move(zoneId)), key(std::move(apiKey)), interstitial(isInterstitial), networks_(networks) {}
        void load() override;
        bool isReady() const override { return ready; }
        void show() override;

        const std::string zone;
        const std::string key;
        const bool interstitial;
        bool loadFails = false;
        bool ready = false;
        int loads = 0;
        Notices notices{{VideoEvent::SHOWN, 1}, {VideoEvent::COMPLETED, 1000}, {VideoEvent::CLOSED, 1001}};

    private:
        FakeVideoNetworks& networks_;
    };

    class FakeAdMobRewarded final : public AdMobRewardedVideo {
    public:
        explicit FakeAdMobRewarded(FakeVideoNetworks& networks) : networks_(networks) {}
        void load(const std::string& adUnitId, const AdMobRequest& request) override;
        bool isLoaded() const override { return loaded; }
        void show() override;

        bool loadFails = false;
        bool loaded = false;
        std::vector<std::pair<std::string, AdMobRequest>> requests;
        Notices notices{{VideoEvent::OPENED, 1},
                        {VideoEvent::VIDEO_STARTED, 2},
                        {VideoEvent::REWARD, 1000},
                        {VideoEvent::CLOSED, 1001}};

    private:
        FakeVideoNetworks& networks_;
    };

    class FakeAdMobInterstitial final : public AdMobInterstitial {
    public:
        explicit FakeAdMobInterstitial(FakeVideoNetworks& networks) : networks_(networks) {}
        void setAdUnitId(const std::string& id) override;
        void load(const AdMobRequest& request) override;
        bool isLoaded() const override { return loaded; }
        void show() override;

        std::string adUnitId;
        bool loadFails = false;
        bool loaded = false;
        std::vector<AdMobRequest> requests;
        Notices notices{{VideoEvent::OPENED, 1}, {VideoEvent::CLOSED, 1000}};

    private:
        FakeVideoNetworks& networks_;
    };

    class FakeAdMob final : public AdMob {
    public:
        explicit FakeAdMob(FakeVideoNetworks& networks) : networks_(networks) {}
        void init(const std::string& key) override;
        bool isSupported() const override { return supported; }
        void initPlatform(const std::string& key) override;
        bool supportsRewardedVideo() const override { return rewardedSupported; }
        bool supportsInterstitial() const override { return interstitialSupported; }
        std::shared_ptr<AdMobRewardedVideo> createRewardedVideo() override;
        std::shared_ptr<AdMobInterstitial> createInterstitial() override;

        bool initThrows = false;
        bool supported = true;
        bool rewardedSupported = true;
        bool interstitialSupported = true;
        /// The objects made so far (the last of each kind).
        std::shared_ptr<FakeAdMobRewarded> rewarded;
        std::shared_ptr<FakeAdMobInterstitial> interstitial;

    private:
        FakeVideoNetworks& networks_;
    };

    FakeVideoNetworks();

    Maio& maio() override { return *maio_; }
    std::shared_ptr<NendVideo> createNendVideo(const std::string& zone, const std::string& key,
                                               bool interstitial) override;
    AdMob& admob() override { return admob_; }

    FakeMaio& fakeMaio() { return *maio_; }
    FakeAdMob& fakeAdMob() { return admob_; }
    /// The nend objects made so far, in order.
    std::vector<std::shared_ptr<FakeNend>> nendVideos;
    bool nendCreateThrows = false;

    double loadMs = 1;
    std::vector<std::string> calls;
    void note(const std::string& call);

    /// Dispatches the notices on the target, each at its time from now; none reaches a target that has gone.
    void play(EventDispatcher& target, const Notices& notices, const std::string& zone = "");

private:
    std::shared_ptr<FakeMaio> maio_;
    FakeAdMob admob_{*this};
};

}  // namespace rt
