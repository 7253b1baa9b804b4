#pragma once

#include <memory>
#include <vector>

#include "platform/sound/SoundChannel.h"

namespace rt {

class SoundMixer {
public:
    explicit SoundMixer(std::unique_ptr<SoundBackend> backend) : backend_(std::move(backend)) {}
    ~SoundMixer() { stopAll(); }

    /// Plays a sound (from AssetLibrary::sound) once. Always gives a channel.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<const Sound> sound, double offsetMs = 0, double volume = 1);
    /// Plays it `loops` times without a gap, each repetition from `loopFromMs`.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<const Sound> sound, const SoundChannel::Playing& playing,
                                       double volume);
    void stopAll();
    /// The channels that are playing, oldest first.
    std::vector<std::shared_ptr<SoundChannel>> playing() const;

    /// Completes the channels that have reached their end.
    void poll();

private:
    std::unique_ptr<SoundBackend> backend_;
    std::vector<std::shared_ptr<SoundChannel>> channels_;
};

}  // namespace rt
