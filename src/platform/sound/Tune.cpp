/*
 * Turns short text scores into audio. read() parses a score into notes measured in steps, and
 * synthesise() adds every note of every voice into one floating-point mix, which it converts to 16
 * bits at the end. The longest voice sets the length, and shorter voices repeat to fill it.
 */
#include "platform/sound/Tune.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <sstream>

namespace rt {
namespace {

constexpr double ATTACK_SECONDS = 0.004;

std::optional<double> pitchOf(std::string_view word) {
    // A letter's index is its semitone above C; the dots hold the places of the sharps.
    constexpr std::string_view SCALE = "C.D.EF.G.A.B";
    constexpr int CONCERT_A = 4 * 12 + 9;
    if (word.size() < 2 || word.size() > 3 || word[0] < 'A' || word[0] > 'G') return std::nullopt;
    if (word.back() < '0' || word.back() > '9') return std::nullopt;
    if (word.size() == 3 && word[1] != '#' && word[1] != 'b') return std::nullopt;
    const int semitone = static_cast<int>(SCALE.find(word[0])) + (word[1] == '#') - (word[1] == 'b');
    // "F#5" is semitone 5 + 1 in octave 5, so 66 - 57 = 9 semitones above A4, about 740 Hz. "Cb4"
    // gives -1 and falls correctly into the octave below.
    return 440 * std::exp2(((word.back() - '0') * 12 + semitone - CONCERT_A) / 12.0);
}

void addNote(std::span<float> samples, Tune::Wave wave, double gain, double hertz, int sampleRate) {
    // Seeded the same for each note, so a tune always yields the same samples.
    std::minstd_rand noise;
    double held = 0;
    double phase = 0;
    for (std::size_t index = 0; index < samples.size(); ++index) {
        // Noise takes its colour from how often it changes.
        phase += (wave == Tune::Wave::Noise ? 8 : 1) * hertz / sampleRate;
        if (phase >= 1) {
            // Removes all whole cycles, since a high pitch at a low sample rate can advance by
            // more than one per sample.
            phase -= std::floor(phase);
            held = static_cast<double>(noise()) / std::minstd_rand::max() * 2 - 1;
        }
        const double level = wave == Tune::Wave::Sine       ? std::sin(2 * std::numbers::pi * phase)
                             : wave == Tune::Wave::Triangle ? 4 * std::abs(phase - 0.5) - 1
                             : wave == Tune::Wave::Square   ? (phase < 0.5 ? 1 : -1)
                                                            : held;
        // Each note is struck and dies away, so that none ends in a click.
        const double attack = std::min(static_cast<double>(index) / (ATTACK_SECONDS * sampleRate), 1.0);
        // Falls from 1 at the first sample to nearly 0 at the last, whatever the note's length.
        const double decay = 1 - static_cast<double>(index) / static_cast<double>(samples.size());
        samples[index] += static_cast<float>(level * gain * attack * decay);
    }
}

}  // namespace

bool Tune::Voice::read(std::string_view score) {
    std::istringstream words{std::string(score)};
    for (std::string word; words >> word; ++steps) {
        if (const std::optional<double> hertz = pitchOf(word)) {
            notes.push_back({steps, 1, *hertz});
        } else if (word == "-") {
            // Extends the last note only if it reaches up to this step; after a rest, or at the
            // beginning, a hold is just silence. "C4 - . - E4" gives C4 two steps and E4 one, at
            // step 4.
            if (!notes.empty() && notes.back().step + notes.back().steps == steps) ++notes.back().steps;
        } else if (word != ".") {
            return false;
        }
    }
    // A score without words is refused as well.
    return steps > 0;
}

double Tune::lengthMs() const {
    return voices.empty() ? 0 : stepMs * std::ranges::max_element(voices, {}, &Voice::steps)->steps;
}

std::vector<std::int16_t> Tune::synthesise(int sampleRate) const {
    std::vector<float> mix(static_cast<std::size_t>(lengthMs() * sampleRate / 1000));
    const auto sampleAt = [&](int step) {
        // Limited to the mix, so that a note of a repetition that overruns the end is cut short or
        // becomes empty.
        return std::min(static_cast<std::size_t>(step * stepMs * sampleRate / 1000), mix.size());
    };
    for (const Voice& voice : voices) {
        // A voice of 6 steps beside one of 16 begins at steps 0, 6 and 12. A voice without steps
        // would never advance, so it is skipped.
        for (int round = 0; voice.steps > 0 && sampleAt(round) < mix.size(); round += voice.steps) {
            for (const Note& note : voice.notes) {
                const std::size_t start = sampleAt(round + note.step);
                const std::size_t end = sampleAt(round + note.step + note.steps);
                addNote(std::span(mix).subspan(start, end - start), voice.wave, voice.gain, note.hertz, sampleRate);
            }
        }
    }
    std::vector<std::int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(), [](float level) {
        // Voices that add up beyond full level are clipped here rather than wrapped round: 1.3
        // becomes 32767.
        return static_cast<std::int16_t>(std::clamp(level, -1.0F, 1.0F) * INT16_MAX);
    });
    return samples;
}

}  // namespace rt
