#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <iostream>
#include <span>

#include "platform/sound/SoundBackend.h"

namespace rt {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int SPEAKERS = 2;
constexpr int BUFFER_SAMPLES = 1024;
constexpr int CHANNELS = 32;

/// Interleaved, in the device's format.
using Samples = std::vector<std::int16_t>;
using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;

class MixerVoice final : public SoundBackend::Voice {
public:
    MixerVoice(int channel, bool& channelTaken, std::shared_ptr<Samples> samples, std::size_t first, double gain)
        : channel_(channel),
          channelTaken_(channelTaken),
          samples_(std::move(samples)),
          chunk_(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples_->data() + first),
                                   static_cast<Uint32>((samples_->size() - first) * sizeof(std::int16_t))),
                 Mix_FreeChunk),
          gain_(static_cast<float>(gain)) {
        channelTaken_ = true;
        // The mixer's own volume cannot amplify.
        Mix_RegisterEffect(channel_, amplify, nullptr, this);
        Mix_PlayChannel(channel_, chunk_.get(), 0);
    }

    ~MixerVoice() override {
        Mix_HaltChannel(channel_);
        Mix_UnregisterAllEffects(channel_);
        channelTaken_ = false;
    }

    void setGain(double gain) override { gain_ = static_cast<float>(gain); }
    bool finished() const override { return Mix_Playing(channel_) == 0; }

private:
    /// Runs on the audio thread.
    static void amplify(int, void* stream, int bytes, void* voice) {
        const float gain = static_cast<MixerVoice*>(voice)->gain_;
        for (std::int16_t& sample : std::span(static_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t))) {
            sample = static_cast<std::int16_t>(std::clamp<float>(sample * gain, INT16_MIN, INT16_MAX));
        }
    }

    int channel_;
    bool& channelTaken_;
    std::shared_ptr<Samples> samples_;
    Chunk chunk_;
    std::atomic<float> gain_;
};

class AudioDevice final : public SoundBackend {
public:
    AudioDevice() {
        if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, SPEAKERS, BUFFER_SAMPLES, nullptr, 0) != 0) {
            throw std::runtime_error(std::string("no audio device: ") + Mix_GetError());
        }
        Mix_AllocateChannels(CHANNELS);
    }

    ~AudioDevice() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<Voice> start(const Sound& sound, double offsetMs, double gain) override {
        std::shared_ptr<Samples> samples = sound.tune ? synthesised(sound) : decoded(sound);
        const std::size_t first = static_cast<std::size_t>(offsetMs * SAMPLE_RATE / 1000) * SPEAKERS;
        const auto channel = std::ranges::find(taken_, false);
        if (first >= samples->size() || channel == taken_.end()) return nullptr;
        return std::make_unique<MixerVoice>(static_cast<int>(channel - taken_.begin()), *channel, std::move(samples),
                                            first, gain);
    }

private:
    std::shared_ptr<Samples> synthesised(const Sound& sound) {
        std::shared_ptr<Samples>& samples = tunes_[sound.name];
        if (!samples) {
            samples = std::make_shared<Samples>();
            for (const std::int16_t sample : sound.tune->synthesise(SAMPLE_RATE)) {
                samples->insert(samples->end(), SPEAKERS, sample);
            }
        }
        return samples;
    }

    static std::shared_ptr<Samples> decoded(const Sound& sound) {
        if (!sound.decoded) {
            auto samples = std::make_shared<Samples>();
            if (const Chunk chunk{Mix_LoadWAV(sound.file.c_str()), Mix_FreeChunk}) {
                const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
                samples->assign(first, first + chunk->alen / sizeof(std::int16_t));
            } else {
                std::cerr << sound.file.string() << ": " << Mix_GetError() << '\n';
            }
            sound.decoded = samples;
        }
        return std::static_pointer_cast<Samples>(sound.decoded);
    }

    std::array<bool, CHANNELS> taken_{};
    std::map<std::string, std::shared_ptr<Samples>> tunes_;
};

}  // namespace

std::unique_ptr<SoundBackend> openAudioDevice() {
    return std::make_unique<AudioDevice>();
}

}  // namespace rt
