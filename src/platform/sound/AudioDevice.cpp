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

/// Plays a silent chunk on its channel without end and writes the sound over it, so that it repeats seamlessly from
/// any point and a resumed sound repeats from where its repetitions start.
class MixerVoice final : public SoundBackend::Voice {
public:
    MixerVoice(int channel, bool& channelTaken, Mix_Chunk& silence, std::shared_ptr<Samples> samples, std::size_t first,
               std::size_t loopFrom, int loops, double gain)
        : channel_(channel),
          channelTaken_(channelTaken),
          samples_(std::move(samples)),
          next_(first),
          loopFrom_(loopFrom),
          repeatsLeft_(loops - 1),
          gain_(static_cast<float>(gain)) {
        channelTaken_ = true;
        Mix_RegisterEffect(channel_, render, nullptr, this);
        Mix_PlayChannel(channel_, &silence, -1);
    }

    ~MixerVoice() override {
        Mix_HaltChannel(channel_);
        Mix_UnregisterAllEffects(channel_);
        channelTaken_ = false;
    }

    void setGain(double gain) override { gain_ = static_cast<float>(gain); }
    bool finished() const override { return finished_; }

private:
    /// Runs on the audio thread, which alone moves the voice on once it plays.
    static void render(int, void* stream, int bytes, void* data) {
        auto& voice = *static_cast<MixerVoice*>(data);
        const Samples& samples = *voice.samples_;
        // The mixer's own volume cannot amplify.
        const float gain = voice.gain_;
        for (std::int16_t& out : std::span(static_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t))) {
            if (voice.next_ >= samples.size() && voice.repeatsLeft_ > 0 && voice.loopFrom_ < samples.size()) {
                --voice.repeatsLeft_;
                voice.next_ = voice.loopFrom_;
            }
            if (voice.next_ >= samples.size()) {
                out = 0;
                voice.finished_ = true;
                continue;
            }
            out = static_cast<std::int16_t>(std::clamp<float>(samples[voice.next_++] * gain, INT16_MIN, INT16_MAX));
        }
    }

    int channel_;
    bool& channelTaken_;
    std::shared_ptr<Samples> samples_;
    std::size_t next_;
    std::size_t loopFrom_;
    int repeatsLeft_;
    std::atomic<float> gain_;
    std::atomic<bool> finished_ = false;
};

class AudioDevice final : public SoundBackend {
public:
    AudioDevice() {
        if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, SPEAKERS, BUFFER_SAMPLES, nullptr, 0) != 0) {
            throw std::runtime_error(std::string("no audio device: ") + Mix_GetError());
        }
        Mix_AllocateChannels(CHANNELS);
        silence_.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silentSamples_.data()),
                                         static_cast<Uint32>(silentSamples_.size() * sizeof(std::int16_t))));
    }

    ~AudioDevice() override {
        Mix_HaltChannel(-1);
        silence_.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<Voice> start(const Sound& sound, const Playing& playing, double gain) override {
        std::shared_ptr<Samples> samples = sound.tune ? synthesised(sound) : decoded(sound);
        const auto sampleAt = [](double ms) { return static_cast<std::size_t>(ms * SAMPLE_RATE / 1000) * SPEAKERS; };
        const std::size_t first = sampleAt(playing.offsetMs);
        const std::size_t loopFrom = sampleAt(playing.loopFromMs);
        const bool heard = first < samples->size() || (playing.loops > 1 && loopFrom < samples->size());
        const auto channel = std::ranges::find(taken_, false);
        if (!heard || channel == taken_.end()) return nullptr;
        return std::make_unique<MixerVoice>(static_cast<int>(channel - taken_.begin()), *channel, *silence_,
                                            std::move(samples), first, loopFrom, playing.loops, gain);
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
    std::vector<std::int16_t> silentSamples_ = std::vector<std::int16_t>(BUFFER_SAMPLES * SPEAKERS);
    Chunk silence_{nullptr, Mix_FreeChunk};
    std::map<std::string, std::shared_ptr<Samples>> tunes_;
};

}  // namespace

std::unique_ptr<SoundBackend> openAudioDevice() {
    return std::make_unique<AudioDevice>();
}

}  // namespace rt
