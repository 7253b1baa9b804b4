#pragma once

#include <memory>
#include <string>

#include "ads/VideoRewardsPlus.h"
#include "platform/Runtime.h"
#include "platform/video/FakeVideoNetworks.h"

/// Puts the scriptable video networks into the runtime and returns them. The game asks the runtime for its
/// networks as the settings create them, so this may come after the launch.
inline rt::FakeVideoNetworks& useFakeVideos(rt::Runtime& runtime) {
    auto networks = std::make_unique<rt::FakeVideoNetworks>();
    rt::FakeVideoNetworks& fakes = *networks;
    runtime.setVideoNetworks(std::move(networks));
    return fakes;
}

/// nend alone, with both kinds, whose videos play as `notices` say; the objects load before the next frame ends.
inline void createNendOnly(VideoRewardsPlus& videos, rt::FakeVideoNetworks& fakes,
                           const rt::FakeVideoNetworks::Notices* notices = nullptr) {
    videos.createNend("nend-key", "nend-zone", "100", "nend-key-i", "nend-zone-i", "100", "0");
    if (notices) {
        for (const auto& video : fakes.nendVideos) video->notices = *notices;
    }
}
