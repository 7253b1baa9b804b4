#pragma once

#include <optional>

#include "platform/event/EventDispatcher.h"
#include "platform/sound/SoundBackend.h"

namespace rt {

/// One playing of a sound. It dispatches SOUND_COMPLETE when it reaches the end, and nothing when it is stopped.
class SoundChannel : public EventDispatcher {
public:
    static constexpr double MAX_VOLUME = 2.5;

    SoundChannel(SoundBackend& backend, std::shared_ptr<const Sound> sound, double offsetMs, double volume);

    const Sound& sound() const { return *sound_; }
    bool isPlaying() const { return !stoppedAtMs_; }
    /// Milliseconds into the sound; it stands still once the channel has ended.
    double position() const;
    /// 1 plays the sound as recorded.
    double volume() const { return volume_; }
    void setVolume(double volume);
    void stop();

private:
    friend class SoundMixer;

    bool reachedEnd() const;

    std::shared_ptr<const Sound> sound_;
    double zeroMs_;  ///< the time at which the position was 0
    double volume_;
    std::optional<double> stoppedAtMs_;
    std::unique_ptr<SoundBackend::Voice> voice_;
};

}  // namespace rt
