/*
 * Owns the channels and completes them when polled. Channels join at the back, which keeps them
 * oldest first, and stopped ones are dropped at the next poll().
 */
#include "platform/sound/SoundMixer.h"

#include "platform/Runtime.h"

namespace rt {

std::shared_ptr<SoundChannel> SoundMixer::play(std::shared_ptr<const Sound> sound, double offsetMs, double volume) {
    return play(std::move(sound), {.offsetMs = offsetMs, .loopFromMs = offsetMs}, volume);
}

std::shared_ptr<SoundChannel> SoundMixer::play(std::shared_ptr<const Sound> sound, const SoundChannel::Playing& playing,
                                               double volume) {
    return channels_.emplace_back(std::make_shared<SoundChannel>(*backend_, std::move(sound), playing, volume));
}

void SoundMixer::stopAll() {
    // Stopping releases the voices, so in the destructor they are gone before the backend.
    for (const auto& channel : channels_) channel->stop();
    channels_.clear();
}

std::vector<std::shared_ptr<SoundChannel>> SoundMixer::playing() const {
    auto playing = channels_;
    std::erase_if(playing, [](const auto& channel) { return !channel->isPlaying(); });
    return playing;
}

void SoundMixer::poll() {
    channels_ = playing();
    // Iterates over a copy, because a listener may play or stop sounds and so change channels_.
    // For the same reason isPlaying() is asked again for each channel.
    for (const auto& channel : std::vector(channels_)) {
        if (!channel->isPlaying() || !channel->reachedEnd()) continue;
        // Stopped before the event, so that listeners see an ended channel and it cannot complete
        // twice.
        channel->stop();
        runtime().guarded([&] { channel->dispatchEvent(Event(Event::SOUND_COMPLETE)); });
    }
}

}  // namespace rt
