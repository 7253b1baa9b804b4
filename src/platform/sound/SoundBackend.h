#pragma once

#include <memory>

#include "platform/sound/Sound.h"

namespace rt {

/// Makes sounds heard.
class SoundBackend {
public:
    /// One sounding voice; destroying it silences it.
    class Voice {
    public:
        virtual ~Voice() = default;
        virtual void setGain(double gain) = 0;
        virtual bool finished() const = 0;
    };

    /// Where a playing starts and how it repeats: heard `loops` times, first from `offsetMs`, then each time again
    /// from `loopFromMs`, with no gap between.
    struct Playing {
        double offsetMs = 0;
        double loopFromMs = 0;
        int loops = 1;
    };

    virtual ~SoundBackend() = default;
    /// Null when the sound cannot be played; its channel then runs silently by the clock.
    virtual std::unique_ptr<Voice> start(const Sound& sound, const Playing& playing, double gain) = 0;
};

/// Plays nothing.
class SilentBackend final : public SoundBackend {
public:
    std::unique_ptr<Voice> start(const Sound&, const Playing&, double) override { return nullptr; }
};

/// Plays through the machine's audio device. Throws std::runtime_error when it cannot be opened.
std::unique_ptr<SoundBackend> openAudioDevice();

}  // namespace rt
