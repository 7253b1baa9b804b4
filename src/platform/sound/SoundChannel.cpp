/*
 * Keeps the timeline of one playing by the clock, whether or not a voice sounds. Positions and
 * repetition starts are computed from the time since the start, and the voice is consulted only
 * about the end.
 */
#include "platform/sound/SoundChannel.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"

namespace rt {

SoundChannel::SoundChannel(SoundBackend& backend, std::shared_ptr<const Sound> sound, Playing playing, double volume)
    : sound_(std::move(sound)), playing_(playing), volume_(std::clamp(volume, 0.0, MAX_VOLUME)) {
    // With both points inside the sound, firstMs() and repeatMs() cannot be negative.
    playing_.offsetMs = std::clamp(playing_.offsetMs, 0.0, sound_->lengthMs);
    playing_.loopFromMs = std::clamp(playing_.loopFromMs, 0.0, sound_->lengthMs);
    playing_.loops = std::max(playing_.loops, 1);
    voice_ = backend.start(*sound_, playing_, volume_);
    // Read after the backend has started, so that time spent decoding does not count as played.
    startMs_ = runtime().time().nowMs();
}

double SoundChannel::elapsed() const {
    return std::round((runtime().time().nowMs() - startMs_) * 1000) / 1000;
}

double SoundChannel::totalMs() const {
    // A 1000 ms sound from 400, looped from 200, 3 times: 600 + 2 * 800 = 2200.
    return repeatMs() > 0 ? firstMs() + (playing_.loops - 1) * repeatMs() : firstMs();
}

double SoundChannel::position() const {
    if (stoppedAtMs_) return *stoppedAtMs_;
    const double elapsed = this->elapsed();
    if (elapsed < firstMs()) return playing_.offsetMs + elapsed;
    if (elapsed >= totalMs()) return sound_->lengthMs;
    // In that example 1500 ms elapsed gives 200 + 900 mod 800 = 300. A repetition of zero length
    // never gets here, because the total then equals firstMs().
    return playing_.loopFromMs + std::fmod(elapsed - firstMs(), repeatMs());
}

double SoundChannel::repetitionBeganMs() const {
    const double elapsed = std::min(this->elapsed(), totalMs());
    if (elapsed < firstMs() || repeatMs() <= 0 || playing_.loops == 1) return startMs_;
    // The cap keeps the exact end within the last repetition: at 2200 the quotient is 2, but the
    // last of 3 loops began after 1 repeat, at 1400.
    const double repeats = std::min(std::floor((elapsed - firstMs()) / repeatMs()), playing_.loops - 2.0);
    return startMs_ + firstMs() + repeats * repeatMs();
}

void SoundChannel::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, MAX_VOLUME);
    if (voice_) voice_->setGain(volume_);
}

void SoundChannel::stop() {
    // Taken before the voice goes; a second stop keeps the first position.
    stoppedAtMs_ = position();
    voice_.reset();
}

bool SoundChannel::reachedEnd() const {
    return voice_ ? voice_->finished() : elapsed() >= totalMs();
}

}  // namespace rt
