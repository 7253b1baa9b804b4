#pragma once

// Plays a script of the game's headless form line by line, draws the display after every frame as the window would,
// and notes each frame's work. Shared by the first day's benchmark and the walk of the screens.
//
// A frame's time is the game's work from the end of one drawing to the end of the next, taps included, as the
// processor time of the game's thread, which other programs on a shared machine do not stretch; the time that passed,
// which adds the waits for the disk and for the processor, is kept beside it. What the script itself does to find
// what it taps or expects, and what the caller does to name the frame, are left out; its screen checks are not run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/drive/Script.h"
#include "support/HeadlessGame.h"

namespace play {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The processor time of this thread, which other work on the machine does not stretch.
inline double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Frame {
    std::string screen;  ///< what the caller named the frame after
    bool curtain;        ///< a scene change was under way
    double ms;           ///< the thread's processor time
    double wallMs;       ///< the time that passed, waits included
    double drawMs;       ///< the part of ms that the drawing took
    int line;            ///< the script's line that played the frame, from 1
    int step;            ///< which of that line's frames it was, from 1
};

/// The share's percentile, the nearest rank: of 100 frames, the 99th percentile is the second longest.
inline double percentile(std::vector<double> times, double share) {
    if (times.empty()) return 0;
    std::ranges::sort(times);
    const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(times.size()))) - 1;
    return times[std::min(index, times.size() - 1)];
}

/// Called after every frame, once its time is taken: what the frame showed, and whether the curtain was up.
using Namer = std::function<std::pair<std::string, bool>()>;
/// Called before the given frame (from 1) runs, and after the frame once it is drawn, as a profiler's switch.
using Watch = std::function<void(std::size_t frame, bool before)>;

/// A switch for a profiler that takes "enable" and "disable" from the named pipe `control` and answers on `ack`:
/// it samples frames `first` to `last` only. With no pipe named, it does nothing.
inline Watch profilerWatch(std::string control, std::string ack, std::size_t first, std::size_t last) {
    if (control.empty()) return nullptr;
    const auto tell = [control, ack](const char* what) {
        std::ofstream(control) << what << '\n' << std::flush;
        std::string answer;
        std::ifstream(ack) >> answer;
    };
    return [tell, first, last](std::size_t frame, bool before) {
        if (before && frame == std::max<std::size_t>(first, 1)) tell("enable");
        if (!before && frame == last) tell("disable");
    };
}

/// Plays the script's lines into the launched game and returns its frames with the script's lines. Throws
/// std::runtime_error naming the line that failed.
inline std::vector<Frame> playTimed(HeadlessGame& game, const std::string& source, const Namer& name,
                                    std::vector<std::string>* lines = nullptr, const Watch& watch = nullptr) {
    std::ifstream script(source);
    if (!script) throw std::runtime_error(source + ": cannot be read");
    std::vector<Frame> frames;
    Clock::time_point mark = Clock::now();
    double threadMark = threadMs();
    double leftOut = 0;  // the script's own searches since the last frame
    double threadLeftOut = 0;
    int playing = 0;  // the script's line
    int step = 0;     // the frames it has played
    if (watch) watch(1, true);
    game.driver->afterFrame = [&] {
        const double drawStart = threadMs();
        game.runtime->render();
        const double end = threadMs();
        const double wallMs = msSince(mark) - leftOut;
        auto [screen, curtain] = name();
        frames.push_back(
            {std::move(screen), curtain, end - threadMark - threadLeftOut, wallMs, end - drawStart, playing, ++step});
        if (watch) {
            watch(frames.size(), false);
            watch(frames.size() + 1, true);
        }
        mark = Clock::now();
        threadMark = threadMs();
        leftOut = threadLeftOut = 0;
    };

    rt::Driver& driver = *game.driver;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (lines) lines->push_back(line);
        playing = number;
        step = 0;
        std::istringstream command(line.substr(0, line.find('#')));
        const std::vector<std::string> words(std::istream_iterator<std::string>(command), {});
        if (words.empty()) continue;
        try {
            const bool touch = words.size() == 2 && (words[0] == "tap" || words[0] == "press" || words[0] == "move" ||
                                                     words[0] == "release");
            std::istringstream one(line);
            const Clock::time_point start = Clock::now();
            const double threadStart = threadMs();
            const auto leaveOut = [&] {
                leftOut += msSince(start);
                threadLeftOut += threadMs() - threadStart;
            };
            if (words[0] == "check") {
                // The screen check is the tests' look at the screen, not the game's work: a player's frames never
                // pay for it, nor find what its drawing leaves in the caches.
                continue;
            }
            if (words[0] == "expect") {
                rt::runScript(driver, one, source);
                leaveOut();
            } else if (touch) {
                const rt::Point point = driver.touchPoint(words[1]);
                leaveOut();
                if (words[0] == "tap") driver.tap(point);
                if (words[0] == "press") driver.press(point);
                if (words[0] == "move") driver.moveTo(point);
                if (words[0] == "release") driver.release(point);
            } else {
                rt::runScript(driver, one, source);
            }
        } catch (const std::exception& error) {
            game.driver->afterFrame = nullptr;
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    game.driver->afterFrame = nullptr;
    return frames;
}

}  // namespace play
