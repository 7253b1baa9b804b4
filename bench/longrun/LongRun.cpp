// Plays the game headless for a long while, as a restless player would: taps anywhere, now and then puts the
// game away for a while and brings it back, and every frame is drawn. Reports the memory the process took, so that
// a leak shows as growth from minute to minute. The resident memory counts the pages of the font files and the
// libraries that the process has touched, which the system's file cache shares; the process's own is apart.
//
//     build/bench/zarmenia_long_run [--frames[=FIRST-LAST]] [GAME_MINUTES]     (10 minutes by default)
//
// With --frames it also prints a line for every frame of a scene change, and for every other frame in which the
// resident memory rose to a new height, so that a burst can be told apart from growth and placed where it happens;
// with a range of frames, for every frame in it as well.

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <string_view>

#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "shell/Loading.h"
#include "shell/SceneController.h"
#include "support/HeadlessGame.h"

namespace {

/// A line of /proc/self/status in kilobytes, such as VmRSS (now), VmHWM (the peak) or RssAnon (the process's own).
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

void tapIfThere(HeadlessGame& game, const char* path) {
    try {
        game.driver->tap(path);
    } catch (const std::runtime_error&) {
        // The monkey goes on wherever the game stands.
    }
}

/// What the player sees: the names of the shown objects at the top of the game.
std::string shownNames(const rt::DisplayObjectContainer& main) {
    std::string names;
    for (const auto& child : main.children()) {
        if (child->visible() && !child->name.empty()) names += (names.empty() ? "" : " ") + child->name;
    }
    return names;
}

/// What the program has allocated and not freed, the large blocks that the allocator maps on their own included.
double allocatedMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

int countObjects(const rt::DisplayObject& object) {
    int count = 1;
    if (const rt::DisplayObjectContainer* container = object.asContainer()) {
        for (const auto& child : container->children()) count += countObjects(*child);
    }
    return count;
}

/// One frame's line of --frames: during a scene change, or when the resident memory rose by a megabyte or more
/// over the most it was at any frame before. (VmHWM is brought up to date only now and then, so a burst between
/// two of its updates would not show in it.)
void traceFrame(HeadlessGame& game, int frame, bool anyway) {
    static long mostKb = 0;
    const SceneController& scenes = *game.app().sceneController;
    const long residentKb = statusKb("VmRSS");
    const bool risen = residentKb >= mostKb + 1024;
    mostKb = std::max(mostKb, residentKb);
    if (scenes.is_start() && !risen && !anyway) return;
    const struct mallinfo2 info = mallinfo2();
    std::cout << "  frame " << frame << (scenes.is_start() ? " in " : " to ")
              << (scenes.targetClass() ? scenes.targetClass()->name : "-") << (scenes.targetScene() ? "" : " (unbuilt)")
              << "  curtain " << scenes.loading->currentFrame() << "  resident " << residentKb / 1024.0 << "  own "
              << statusKb("RssAnon") / 1024.0 << "  allocated " << allocatedMb() << "  free in the heap "
              << static_cast<double>(info.fordblks) / (1 << 20) << "  shape copies "
              << static_cast<double>(rt::Canvas::copyBytes()) / (1 << 20) << "  objects "
              << countObjects(game.runtime->stage()) << "  " << shownNames(game.app()) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    int minutes = 10;
    bool frames = false;
    int firstFrame = 0;
    int lastFrame = -1;
    const auto usage = [] {
        std::cerr << "usage: zarmenia_long_run [--frames[=FIRST-LAST]] [GAME_MINUTES]\n";
        return 2;
    };
    for (int arg = 1; arg < argc; ++arg) {
        const std::string_view text = argv[arg];
        if (text == "--frames") {
            frames = true;
        } else if (text.starts_with("--frames=")) {
            frames = true;
            const char* const end = text.data() + text.size();
            const auto [dash, first] = std::from_chars(text.data() + std::strlen("--frames="), end, firstFrame);
            if (first != std::errc{} || dash == end || *dash != '-' ||
                std::from_chars(dash + 1, end, lastFrame).ptr != end) {
                return usage();
            }
        } else if (std::from_chars(text.data(), text.data() + text.size(), minutes).ec != std::errc{}) {
            return usage();
        }
    }
    constexpr int FRAMES_A_MINUTE = 60 * rt::Stage::DEFAULT_FRAME_RATE;

    HeadlessGame game;
    game.launchToTitle();
    tapIfThere(game, "TitleScene.start_btn");
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, rt::Stage::WIDTH - 1);
    std::uniform_real_distribution<double> y(0, rt::Stage::HEIGHT - 1);
    std::map<std::string, int> errors;

    std::cout << "minute  resident MB  peak MB  own MB  allocated MB  objects on the stage  showing\n";
    const long startKb = statusKb("VmRSS");
    long halfwayKb = 0;
    long mostOwnKb = 0;
    for (int frame = 1; frame <= minutes * FRAMES_A_MINUTE; ++frame) {
        if (random() % 12 == 0) game.driver->tap(rt::Point{x(random), y(random)});
        if (frame % 3000 == 0) {
            game.driver->deactivate();
            game.driver->sleep(static_cast<double>(random() % 1200));
            game.driver->activate();
        }
        game.driver->step();
        game.runtime->render();
        for (const std::string& error : game.takeErrors()) ++errors[error];
        if (frames) traceFrame(game, frame, frame >= firstFrame && frame <= lastFrame);
        if (frame % FRAMES_A_MINUTE == 0) {
            const int minute = frame / FRAMES_A_MINUTE;
            // Caches fill while new places are seen; a leak keeps growing in the second half too.
            if (minute == (minutes + 1) / 2) halfwayKb = statusKb("VmRSS");
            mostOwnKb = std::max(mostOwnKb, statusKb("RssAnon"));
            std::cout << minute << "  " << statusKb("VmRSS") / 1024.0 << "  " << statusKb("VmHWM") / 1024.0 << "  "
                      << statusKb("RssAnon") / 1024.0 << "  " << allocatedMb() << "  "
                      << countObjects(game.runtime->stage()) << "  " << shownNames(game.app()) << std::endl;
        }
    }
    std::cout << "started at " << startKb / 1024.0 << " MB; peak " << statusKb("VmHWM") / 1024.0 << " MB (own at most "
              << mostOwnKb / 1024.0 << " MB in the minutes' samples); " << (statusKb("VmRSS") - halfwayKb) / 1024.0
              << " MB more at the end than half-way\n";
    for (const auto& [error, count] : errors) std::cout << count << " x error: " << error << '\n';
    return 0;
}
