/*
 * Plays sounds through SDL_mixer in one fixed format, 16-bit stereo, but feeds the samples to the
 * channels itself. Opening a device loads the library; start() then turns a sound into samples,
 * from its tune or its file, and hands them to a voice on a free channel. From there the audio
 * thread pulls the samples through render(), while gain and completion cross between the threads
 * as atomics. A voice refers to the device's table of taken channels and to its silent chunk, so
 * voices must be destroyed before the device.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <iostream>
#include <span>

#include "platform/device/Library.h"
#include "platform/sound/SoundBackend.h"

namespace rt {
namespace {

/// SDL_mixer's functions, from its library, which is loaded when the first device opens.
struct Mixer {
    Mixer() {
        library.find(OpenAudioDevice, "Mix_OpenAudioDevice");
        library.find(AllocateChannels, "Mix_AllocateChannels");
        library.find(QuickLoad_RAW, "Mix_QuickLoad_RAW");
        library.find(LoadWAV, "Mix_LoadWAV");
        library.find(FreeChunk, "Mix_FreeChunk");
        library.find(PlayChannel, "Mix_PlayChannel");
        library.find(HaltChannel, "Mix_HaltChannel");
        library.find(RegisterEffect, "Mix_RegisterEffect");
        library.find(UnregisterAllEffects, "Mix_UnregisterAllEffects");
        library.find(CloseAudio, "Mix_CloseAudio");
        library.find(Quit, "Mix_Quit");
    }

    Library library{"libSDL2_mixer-2.0.so.0"};
    // decltype only takes the signature from the header, so no mixer function is linked by name;
    // the constructor fills these pointers by lookup.
    decltype(Mix_OpenAudioDevice)* OpenAudioDevice;
    decltype(Mix_AllocateChannels)* AllocateChannels;
    decltype(Mix_QuickLoad_RAW)* QuickLoad_RAW;
    decltype(Mix_LoadWAV)* LoadWAV;
    decltype(Mix_FreeChunk)* FreeChunk;
    decltype(Mix_PlayChannel)* PlayChannel;
    decltype(Mix_HaltChannel)* HaltChannel;
    decltype(Mix_RegisterEffect)* RegisterEffect;
    decltype(Mix_UnregisterAllEffects)* UnregisterAllEffects;
    decltype(Mix_CloseAudio)* CloseAudio;
    decltype(Mix_Quit)* Quit;
};

/// Throws std::runtime_error while the library cannot be loaded.
const Mixer& mix() {
    // If the constructor throws, the static stays uninitialised and the next call tries to load
    // the library again.
    static const Mixer mixer;
    return mixer;
}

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
        // The effect is registered before the channel plays, so that the first buffer already
        // passes through render(). By now every member is initialised, which matters because the
        // audio thread may use them at once.
        mix().RegisterEffect(channel_, render, nullptr, this);
        mix().PlayChannel(channel_, &silence, -1);
    }

    ~MixerVoice() override {
        // The channel is halted and its effects are removed first, so that render() cannot run on
        // a destroyed voice. Only then may another voice take the channel.
        mix().HaltChannel(channel_);
        mix().UnregisterAllEffects(channel_);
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
            // A start at or past the end goes straight to its first repetition. The check on
            // loopFrom_ keeps a loop point beyond the samples from being read.
            if (voice.next_ >= samples.size() && voice.repeatsLeft_ > 0 && voice.loopFrom_ < samples.size()) {
                --voice.repeatsLeft_;
                voice.next_ = voice.loopFrom_;
            }
            if (voice.next_ >= samples.size()) {
                // The channel goes on playing after the end, so the rest of this buffer and later
                // ones are filled with silence until the voice is destroyed.
                out = 0;
                voice.finished_ = true;
                continue;
            }
            // Clamping comes before the conversion, since a gain above 1 can leave the 16-bit
            // range: 30000 at gain 1.5 is 45000 and becomes 32767.
            out = static_cast<std::int16_t>(std::clamp<float>(samples[voice.next_++] * gain, INT16_MIN, INT16_MAX));
        }
    }

    int channel_;
    bool& channelTaken_;
    std::shared_ptr<Samples> samples_;
    // Counts single values, not left and right pairs.
    std::size_t next_;
    std::size_t loopFrom_;
    // The first playing is not a repeat: 3 loops start with 2 here.
    int repeatsLeft_;
    std::atomic<float> gain_;
    std::atomic<bool> finished_ = false;
};

class AudioDevice final : public SoundBackend {
public:
    AudioDevice() {
        // The final 0 allows no change of format, so SDL converts for hardware that differs and
        // the samples here can rely on these constants.
        if (mix().OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, SPEAKERS, BUFFER_SAMPLES, nullptr, 0) != 0) {
            throw std::runtime_error(std::string("no audio device: ") + Mix_GetError());
        }
        mix().AllocateChannels(CHANNELS);
        // The chunk points at silentSamples_ without copying it, so that vector must keep its
        // storage for as long as the chunk exists.
        silence_.reset(mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(silentSamples_.data()),
                                           static_cast<Uint32>(silentSamples_.size() * sizeof(std::int16_t))));
    }

    ~AudioDevice() override {
        mix().HaltChannel(-1);
        // The chunk is freed while the mixer is still open; the member's own destructor then finds
        // null and does nothing.
        silence_.reset();
        mix().CloseAudio();
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<Voice> start(const Sound& sound, const Playing& playing, double gain) override {
        std::shared_ptr<Samples> samples = sound.tune ? synthesised(sound) : decoded(sound);
        // Truncates to a whole frame before multiplying by the speakers, so that left and right
        // never swap: 10.5 ms is 463.05 frames, hence index 926.
        const auto sampleAt = [](double ms) { return static_cast<std::size_t>(ms * SAMPLE_RATE / 1000) * SPEAKERS; };
        const std::size_t first = sampleAt(playing.offsetMs);
        const std::size_t loopFrom = sampleAt(playing.loopFromMs);
        // A sound that failed to decode has no samples and so is not heard, whatever the offset.
        const bool heard = first < samples->size() || (playing.loops > 1 && loopFrom < samples->size());
        const auto channel = std::ranges::find(taken_, false);
        if (!heard || channel == taken_.end()) return nullptr;
        return std::make_unique<MixerVoice>(static_cast<int>(channel - taken_.begin()), *channel, *silence_,
                                            std::move(samples), first, loopFrom, playing.loops, gain);
    }

private:
    std::shared_ptr<Samples> synthesised(const Sound& sound) {
        // The cache is keyed by name alone, so tunes of different content need different names.
        std::shared_ptr<Samples>& samples = tunes_[sound.name];
        if (!samples) {
            samples = std::make_shared<Samples>();
            for (const std::int16_t sample : sound.tune->synthesise(SAMPLE_RATE)) {
                // Copies each mono sample to both speakers: 5, -3 becomes 5, 5, -3, -3.
                samples->insert(samples->end(), SPEAKERS, sample);
            }
        }
        return samples;
    }

    static std::shared_ptr<Samples> decoded(const Sound& sound) {
        if (!sound.decoded) {
            auto samples = std::make_shared<Samples>();
            if (const Chunk chunk{mix().LoadWAV(sound.file.c_str()), mix().FreeChunk}) {
                const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
                samples->assign(first, first + chunk->alen / sizeof(std::int16_t));
            } else {
                std::cerr << sound.file.string() << ": " << Mix_GetError() << '\n';
            }
            // A failed load is stored too, as an empty list, so the file is not read and reported
            // again at each start.
            sound.decoded = samples;
        }
        return std::static_pointer_cast<Samples>(sound.decoded);
    }

    std::array<bool, CHANNELS> taken_{};
    std::vector<std::int16_t> silentSamples_ = std::vector<std::int16_t>(BUFFER_SAMPLES * SPEAKERS);
    Chunk silence_{nullptr, mix().FreeChunk};
    std::map<std::string, std::shared_ptr<Samples>> tunes_;
};

}  // namespace

std::unique_ptr<SoundBackend> openAudioDevice() {
    return std::make_unique<AudioDevice>();
}

}  // namespace rt
