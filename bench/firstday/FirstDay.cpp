// Plays tests/e2e/first_day.txt headless, draws the display after every frame as the window would, and reports how
// long the frames took, scene by scene: the scene changes behind the curtain count with the scene being built. A
// second table holds only the frames of play, with the curtain open.
//
//     build/bench/zarmenia_first_day [--longest N] [SCRIPT]     (tests/e2e/first_day.txt by default)
//
// --longest N lists the N longest frames (8 by default), each with the script line that played it and its time split
// into the game's frame and the drawing after it. --profile FIRST LAST CONTROL ACK samples only frames FIRST to LAST
// under a profiler that takes "enable" and "disable" from the named pipe CONTROL and answers on ACK, as
//
//     mkfifo /tmp/ctl /tmp/ack
//     day=build/bench/zarmenia_first_day
//     perf record -g -D -1 --control fifo:/tmp/ctl,/tmp/ack -- $day --profile 2314 2314 /tmp/ctl /tmp/ack
//
// A frame's time is the game's work from the end of one drawing to the end of the next, taps included, as the
// processor time of the game's thread, which other programs on a shared machine do not stretch; the time that passed,
// which adds the waits for the disk and for the processor, is shown beside the longest. What the script itself does
// to find what it taps or checks is left out.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/drive/Script.h"
#include "shell/Loading.h"
#include "shell/SceneController.h"
#include "support/HeadlessGame.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The processor time of this thread, which other work on the machine does not stretch.
double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Frame {
    std::string scene;
    bool curtain;
    double ms;      ///< the thread's processor time
    double wallMs;  ///< the time that passed, waits included
    double drawMs;  ///< the part of ms that the drawing took
    int line;       ///< the script's line that played the frame
    int step;       ///< which of that line's frames it was, from 1
};

double percentile(std::vector<double> times, double share) {
    std::ranges::sort(times);
    const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(times.size()))) - 1;
    return times[std::min(index, times.size() - 1)];
}

void printRow(const std::string& name, const std::vector<const Frame*>& frames) {
    if (frames.empty()) return;
    std::vector<double> times;
    double longestWall = 0;
    for (const Frame* frame : frames) {
        times.push_back(frame->ms);
        longestWall = std::max(longestWall, frame->wallMs);
    }
    std::cout << "| " << name << " | " << times.size() << " | " << percentile(times, 0.5) << " | "
              << percentile(times, 0.99) << " | " << *std::ranges::max_element(times) << " | " << longestWall << " |\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::string source = ZARMENIA_SOURCE_DIR "/tests/e2e/first_day.txt";
    std::size_t longest = 8;
    std::size_t profileFirst = 0;
    std::size_t profileLast = 0;
    std::string control;
    std::string ack;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--longest" && i + 1 < argc) {
            longest = std::stoul(argv[++i]);
        } else if (word == "--profile" && i + 4 < argc) {
            profileFirst = std::stoul(argv[++i]);
            profileLast = std::stoul(argv[++i]);
            control = argv[++i];
            ack = argv[++i];
        } else {
            source = word;
        }
    }
    std::ifstream script(source);
    if (!script) {
        std::cerr << "usage: zarmenia_first_day [--longest N] [--profile FIRST LAST CONTROL ACK] [SCRIPT]\n"
                  << source << ": cannot be read\n";
        return 2;
    }

    HeadlessGame game;
    // As the script's test runs it: with this seed the lucky bag holds what the first order asks for.
    constexpr std::uint64_t FIRST_DAY_SEED = 2;
    game.launch(FIRST_DAY_SEED);
    std::vector<Frame> frames;
    Clock::time_point mark = Clock::now();
    double threadMark = threadMs();
    double leftOut = 0;  // the script's own searches since the last frame
    double threadLeftOut = 0;
    int playing = 0;  // the script's line
    int step = 0;     // the frames it has played
    // Tells the profiler to start or stop sampling, and waits for its answer.
    const auto tellProfiler = [&](const char* what) {
        std::ofstream(control) << what << '\n' << std::flush;
        std::string answer;
        std::ifstream(ack) >> answer;
    };
    if (!control.empty() && profileFirst <= 1) tellProfiler("enable");
    game.driver->afterFrame = [&] {
        const double drawStart = threadMs();
        game.runtime->render();
        const Main* main = Main::getInstance();
        const SceneClass scene = main && main->sceneController ? main->sceneController->targetClass() : nullptr;
        frames.push_back({scene ? scene->name : "(start)",
                          main && main->sceneController && main->sceneController->loading->parent(),
                          threadMs() - threadMark - threadLeftOut, msSince(mark) - leftOut, threadMs() - drawStart,
                          playing, ++step});
        if (!control.empty() && frames.size() + 1 == profileFirst) tellProfiler("enable");
        if (!control.empty() && frames.size() == profileLast) tellProfiler("disable");
        mark = Clock::now();
        threadMark = threadMs();
        leftOut = threadLeftOut = 0;
    };

    rt::Driver& driver = *game.driver;
    std::string line;
    std::vector<std::string> lines;
    for (int number = 1; std::getline(script, line); ++number) {
        lines.push_back(line);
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
            std::cerr << source << ":" << number << ": " << error.what() << '\n';
            return 1;
        }
    }
    for (const std::string& error : game.takeErrors()) std::cerr << "error in the frame loop: " << error << '\n';

    std::map<std::string, std::vector<const Frame*>> byScene;
    std::vector<const Frame*> all;
    std::map<std::string, std::vector<const Frame*>> playByScene;
    std::vector<const Frame*> changes;
    for (const Frame& frame : frames) {
        byScene[frame.scene].push_back(&frame);
        all.push_back(&frame);
        (frame.curtain ? changes : playByScene[frame.scene]).push_back(&frame);
    }
    std::cout << std::fixed << std::setprecision(1);
    std::cout
        << "| scene | frames | 50th percentile, ms | 99th percentile, ms | longest, ms | longest in time passed, ms "
           "|\n|---|---|---|---|---|---|\n";
    for (const auto& [scene, times] : byScene) printRow(scene, times);
    printRow("behind the curtain (scene changes)", changes);
    printRow("the whole day", all);
    std::cout << "\nthe frames of play, with the curtain open:\n\n"
                 "| scene | frames | 50th percentile, ms | 99th percentile, ms | longest, ms | longest in time passed, "
                 "ms |\n|---|---|---|---|---|---|\n";
    for (const auto& [scene, times] : playByScene) printRow(scene, times);
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::sort(order, std::greater{}, [&](std::size_t i) { return frames[i].ms; });
    std::cout << "\nthe longest frames:\n";
    for (std::size_t i = 0; i < std::min(order.size(), longest); ++i) {
        const Frame& frame = frames[order[i]];
        std::cout << "  frame " << order[i] + 1 << ", " << frame.scene << (frame.curtain ? " behind the curtain" : "")
                  << ": " << frame.ms << " ms (" << frame.wallMs << " ms passed; drawing " << frame.drawMs << " ms)";
        if (frame.line > 0) {
            std::cout << ", frame " << frame.step << " of line " << frame.line << ": "
                      << lines[static_cast<std::size_t>(frame.line) - 1];
        }
        std::cout << '\n';
    }
    return 0;
}
