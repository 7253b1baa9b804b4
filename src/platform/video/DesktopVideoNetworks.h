#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Object.h"
#include "platform/video/VideoNetworks.h"

namespace rt {

class DesktopVideoClip;

/// The video networks of a desktop: each "video" is a short painted clip over the stage with a countdown and a
/// close button. Closing it after the countdown counts as watched; closing it sooner as skipped. The clip and its
/// notices run on the scheduler, so they go on while the app is suspended for the video, as a phone's would.
class DesktopVideoNetworks final : public VideoNetworks {
public:
    /// How long a video lasts, and how long a network takes to have one ready.
    static constexpr double VIDEO_MS = 5000;
    static constexpr double LOAD_MS = 1500;

    DesktopVideoNetworks();
    ~DesktopVideoNetworks() override;

    Maio& maio() override;
    std::shared_ptr<NendVideo> createNendVideo(const std::string& zone, const std::string& key,
                                               bool interstitial) override;
    AdMob& admob() override;

    /// Plays a clip; `ended` gets whether it was watched to its end. False when one plays already.
    bool play(const std::string& network, std::function<void()> started, std::function<void(bool watched)> ended);
    /// The clip that plays, for tests; null when none does.
    DesktopVideoClip* playing() const;

private:
    class DesktopMaio;
    class DesktopAdMob;

    std::unique_ptr<DesktopMaio> maio_;
    std::shared_ptr<DesktopAdMob> admob_;
    std::shared_ptr<DesktopVideoClip> clip_;
};

}  // namespace rt
