#pragma once

#include <optional>

#include "platform/event/EventDispatcher.h"
#include "platform/sound/SoundBackend.h"

namespace rt {

/// One playing of a sound, repeated as often as it was asked. It dispatches SOUND_COMPLETE when the last repetition
/// reaches the end, and nothing when it is stopped.
class SoundChannel : public EventDispatcher {
public:
    static constexpr double MAX_VOLUME = 2.5;
    using Playing = SoundBackend::Playing;

    SoundChannel(SoundBackend& backend, std::shared_ptr<const Sound> sound, Playing playing, double volume);

    const Sound& sound() const { return *sound_; }
    bool isPlaying() const { return !stoppedAtMs_; }
    /// Milliseconds into the sound, within the present repetition; it stands still once the channel has ended.
    double position() const;
    /// The millisecond clock's time at which the present repetition began (the first began at the start).
    double repetitionBeganMs() const;
    /// 1 plays the sound as recorded.
    double volume() const { return volume_; }
    void setVolume(double volume);
    void stop();

private:
    friend class SoundMixer;

    bool reachedEnd() const;
    /// Milliseconds since the start, in thousandths so that the rounding errors of the clock never show.
    double elapsed() const;
    double firstMs() const { return sound_->lengthMs - playing_.offsetMs; }
    double repeatMs() const { return sound_->lengthMs - playing_.loopFromMs; }
    double totalMs() const;

    std::shared_ptr<const Sound> sound_;
    Playing playing_;
    double startMs_;
    double volume_;
    std::optional<double> stoppedAtMs_;
    std::unique_ptr<SoundBackend::Voice> voice_;
};

}  // namespace rt
