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
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "play/TimedPlay.h"
#include "shell/Loading.h"
#include "shell/SceneController.h"
#include "support/HeadlessGame.h"

namespace {

using play::Frame;
using play::percentile;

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
    if (!std::ifstream(source)) {
        std::cerr << "usage: zarmenia_first_day [--longest N] [--profile FIRST LAST CONTROL ACK] [SCRIPT]\n"
                  << source << ": cannot be read\n";
        return 2;
    }

    HeadlessGame game;
    // As the script's test runs it: with this seed the lucky bag holds what the first order asks for.
    constexpr std::uint64_t FIRST_DAY_SEED = 2;
    game.launch(FIRST_DAY_SEED);
    const play::Watch watch = play::profilerWatch(control, ack, profileFirst, profileLast);
    const play::Namer name = [] {
        const Main* main = Main::getInstance();
        const SceneClass scene = main && main->sceneController ? main->sceneController->targetClass() : nullptr;
        return std::pair<std::string, bool>{scene ? scene->name : "(start)",
                                            main && main->sceneController && main->sceneController->loading->parent()};
    };
    std::vector<std::string> lines;
    std::vector<Frame> frames;
    try {
        frames = play::playTimed(game, source, name, &lines, watch);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    for (const std::string& error : game.takeErrors()) std::cerr << "error in the frame loop: " << error << '\n';

    std::map<std::string, std::vector<const Frame*>> byScene;
    std::vector<const Frame*> all;
    std::map<std::string, std::vector<const Frame*>> playByScene;
    std::vector<const Frame*> changes;
    for (const Frame& frame : frames) {
        byScene[frame.screen].push_back(&frame);
        all.push_back(&frame);
        (frame.curtain ? changes : playByScene[frame.screen]).push_back(&frame);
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
        std::cout << "  frame " << order[i] + 1 << ", " << frame.screen << (frame.curtain ? " behind the curtain" : "")
                  << ": " << frame.ms << " ms (" << frame.wallMs << " ms passed; drawing " << frame.drawMs << " ms)";
        if (frame.line > 0) {
            std::cout << ", frame " << frame.step << " of line " << frame.line << ": "
                      << lines[static_cast<std::size_t>(frame.line) - 1];
        }
        std::cout << '\n';
    }
    return 0;
}
