#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

/// A few synthesised voices that stand in for a recording (docs/assets.md).
struct Tune {
    enum class Wave { Sine, Triangle, Square, Noise };

    struct Note {
        int step;
        int steps;
        double hertz;
    };
    struct Voice {
        Wave wave = Wave::Sine;
        double gain = 0.3;
        std::vector<Note> notes;
        int steps = 0;

        /// Reads one word a step: a note such as "C4" or "F#5", "-" to hold it, "." for a rest. False for any other.
        bool read(std::string_view score);
    };

    double stepMs = 100;
    std::vector<Voice> voices;

    double lengthMs() const;
    /// Mono samples.
    std::vector<std::int16_t> synthesise(int sampleRate) const;
};

}  // namespace rt
