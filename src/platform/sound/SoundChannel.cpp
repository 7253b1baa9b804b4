#include "platform/sound/SoundChannel.h"

#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"

namespace rt {

SoundChannel::SoundChannel(SoundBackend& backend, std::shared_ptr<const Sound> sound, double offsetMs, double volume)
    : sound_(std::move(sound)), volume_(std::clamp(volume, 0.0, MAX_VOLUME)) {
    offsetMs = std::clamp(offsetMs, 0.0, sound_->lengthMs);
    voice_ = backend.start(*sound_, offsetMs, volume_);
    zeroMs_ = runtime().time().nowMs() - offsetMs;
}

double SoundChannel::position() const {
    if (stoppedAtMs_) return *stoppedAtMs_;
    // In thousandths, so that the rounding errors of the clock never show.
    return std::min(std::round((runtime().time().nowMs() - zeroMs_) * 1000) / 1000, sound_->lengthMs);
}

void SoundChannel::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, MAX_VOLUME);
    if (voice_) voice_->setGain(volume_);
}

void SoundChannel::stop() {
    stoppedAtMs_ = position();
    voice_.reset();
}

bool SoundChannel::reachedEnd() const {
    return voice_ ? voice_->finished() : position() >= sound_->lengthMs;
}

}  // namespace rt
