// Plays the game headless for a long while, as a restless player would: taps anywhere, now and then puts the
// game away for a while and brings it back, and every frame is drawn. Reports the memory the process took, so that
// a leak shows as growth from minute to minute. The resident memory counts the pages of the font files and the
// libraries that the process has touched, which the system's file cache shares; the process's own is apart.
//
//     build/bench/zarmenia_long_run [--offline] [--frames[=FIRST-LAST]] [GAME_MINUTES]     (10 minutes by default)
//
// The game talks to the test app server on 127.0.0.1, so that the app wall and the adverts show their pages as a
// player's would; with --offline it talks to a port where nothing listens, and they show their failed pages.
//
// With --frames it also prints a line for every frame of a scene change, and for every other frame in which the
// resident memory rose to a new height, so that a burst can be told apart from growth and placed where it happens;
// with a range of frames, for every frame in it as well, with the resident megabytes of each mapped file.
//
// Each minute's line says what the pictures in memory take: those that the stage shows and those it holds hidden,
// those that only the caches hold and those that prefetches keep ahead, the pictures of texts, the stored drawings of
// gradients and the copies of shapes.
// The same is told of the frame at which the resident memory was highest, of the half-way minute and of the end, with
// the holders of the bitmaps' pictures, the largest first, and what the process holds besides pictures: the heap's
// resident pages that nothing has allocated, the database library's memory, the threads and the kept text pieces.

#include <cxxabi.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "e2e/AppServer.h"
#include "media/BitmapDataMaster.h"
#include "platform/Memory.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/text/ComposedLines.h"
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

/// The resident memory in kilobytes, read the quick way, for every frame.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long pages = 0;
    return statm >> size >> pages ? pages * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

double mb(std::size_t bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

/// The pictures that the stage's bitmaps hold, each once: those under a hidden object apart.
void pictureBytesOn(const rt::DisplayObject& object, bool shown, std::set<const rt::BitmapData*>& seen,
                    std::size_t& shownBytes, std::size_t& hiddenBytes) {
    shown = shown && object.visible();
    if (const auto* bitmap = dynamic_cast<const rt::Bitmap*>(&object)) {
        if (const rt::BitmapData* picture = bitmap->bitmapData().get(); picture && seen.insert(picture).second) {
            (shown ? shownBytes : hiddenBytes) += picture->pixels().size_bytes();
        }
    }
    if (const rt::DisplayObjectContainer* container = object.asContainer()) {
        for (const auto& child : container->children()) {
            pictureBytesOn(*child, shown, seen, shownBytes, hiddenBytes);
        }
    }
}

/// A display object's name, else its class's.
std::string nameOf(const rt::DisplayObject& object) {
    if (!object.name.empty()) return object.name;
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : typeid(object).name();
}

/// Who holds the bitmaps' pictures, each picture once: the first objects down from the top of the tree that a bitmap
/// is in, be it the stage or a tree that nothing shows (a popup kept built, a book put by), the largest first. A
/// bitmap under a hidden object counts apart.
std::string holders(std::size_t most) {
    std::map<std::string, std::size_t> bytes;
    std::set<const rt::BitmapData*> seen;
    for (const rt::Bitmap* bitmap : rt::Bitmap::all()) {
        const rt::BitmapData* picture = bitmap->pictureIfMade();
        if (!picture || !seen.insert(picture).second) continue;
        std::vector<const rt::DisplayObject*> line;
        bool shown = true;
        for (const rt::DisplayObject* at = bitmap; at; at = at->parent()) {
            shown = shown && at->visible();
            line.push_back(at);
        }
        constexpr std::size_t DEPTH = 4;
        std::string key = shown ? "shown  " : "hidden ";
        for (std::size_t down = 0; down < std::min(line.size(), DEPTH); ++down) {
            key += (down ? " / " : "") + nameOf(*line[line.size() - 1 - down]);
        }
        bytes[key] += picture->pixels().size_bytes();
    }
    std::vector<std::pair<std::size_t, std::string>> largest;
    for (const auto& [key, size] : bytes) largest.emplace_back(size, key);
    std::ranges::sort(largest, std::greater{});
    std::ostringstream out;
    for (std::size_t at = 0; at < std::min(largest.size(), most); ++at) {
        out << "\n    " << mb(largest[at].first) << "  " << largest[at].second;
    }
    return out.str();
}

/// What the process holds besides pictures, in megabytes: the heap's resident pages that nothing has allocated, the
/// database library's memory, the threads and the kept pieces of text layouts.
std::string otherMemory() {
    const struct mallinfo2 heap = mallinfo2();
    const auto [database, databaseMost] = rt::databaseMemory();
    std::ostringstream out;
    out << "    heap: resident unallocated " << (statusKb("RssAnon") / 1024.0 - allocatedMb())
        << ", free in the arenas " << mb(heap.fordblks) << ", of which at its top " << mb(heap.keepcost)
        << "; database " << mb(database) << " (at most " << mb(databaseMost) << "); threads " << statusKb("Threads")
        << "; kept text pieces " << rt::composedLines::keptCount();
    return out.str();
}

/// Where the pictures in memory are, in megabytes.
std::string pictureBreakdown(HeadlessGame& game, bool withHolders = false) {
    std::set<const rt::BitmapData*> seen;
    std::size_t shownBytes = 0;
    std::size_t hiddenBytes = 0;
    pictureBytesOn(game.runtime->stage(), true, seen, shownBytes, hiddenBytes);
    const BitmapDataMaster::Bytes cached =
        game.app().bitmapDataMaster ? game.app().bitmapDataMaster->cachedBytes() : BitmapDataMaster::Bytes{};
    const auto [all, texts, drawings, copies] = rt::pictureMemory();
    std::ostringstream out;
    out << "pictures " << mb(all - std::min(all, texts + drawings + copies)) << " (shown " << mb(shownBytes)
        << ", hidden " << mb(hiddenBytes) << ", only cached " << mb(cached.onlyHere) << " + "
        << mb(game.runtime->assets().onlyKeptBytes()) << ", kept ahead " << mb(rt::AssetPrefetch::keptBytes())
        << ")  texts " << mb(texts) << "  drawings " << mb(drawings) << "  copies " << mb(copies);
    if (withHolders) out << '\n' << otherMemory() << holders(16);
    return out.str();
}

int countObjects(const rt::DisplayObject& object) {
    int count = 1;
    if (const rt::DisplayObjectContainer* container = object.asContainer()) {
        for (const auto& child : container->children()) count += countObjects(*child);
    }
    return count;
}

/// The resident megabytes of each mapped file that has one or more, and of the memory of no file.
std::string mappedFiles() {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> kb;
    std::string mapping;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's line starts with its range, "start-end perms ...", its fields' lines with "Name:".
        const std::size_t dash = line.find('-');
        if (dash != std::string::npos && dash < line.find(' ') && std::isxdigit(static_cast<unsigned char>(line[0]))) {
            const std::size_t slash = line.rfind('/');
            mapping = slash == std::string::npos ? "(no file)" : line.substr(slash + 1);
        } else if (line.starts_with("Rss:")) {
            kb[mapping] += std::stol(line.substr(std::strlen("Rss:")));
        }
    }
    std::ostringstream out;
    for (const auto& [name, size] : kb) {
        if (size >= 1024) out << "  " << name << " " << size / 1024;
    }
    return out.str();
}

/// One frame's line of --frames: during a scene change, or when the resident memory rose by a megabyte or more
/// over the most it was at any frame before. (VmHWM is brought up to date only now and then, so a burst between
/// two of its updates would not show in it.)
void traceFrame(HeadlessGame& game, int frame, long nowKb, bool anyway) {
    static long mostKb = 0;
    const SceneController& scenes = *game.app().sceneController;
    const bool risen = nowKb >= mostKb + 1024;
    mostKb = std::max(mostKb, nowKb);
    if (scenes.is_start() && !risen && !anyway) return;
    const struct mallinfo2 info = mallinfo2();
    std::cout << "  frame " << frame << (scenes.is_start() ? " in " : " to ")
              << (scenes.targetClass() ? scenes.targetClass()->name : "-") << (scenes.targetScene() ? "" : " (unbuilt)")
              << "  curtain " << scenes.loading->currentFrame() << "  resident " << nowKb / 1024.0 << "  own "
              << statusKb("RssAnon") / 1024.0 << "  allocated " << allocatedMb() << "  free in the heap "
              << static_cast<double>(info.fordblks) / (1 << 20) << "  shape copies "
              << static_cast<double>(rt::Canvas::copyBytes()) / (1 << 20) << "  objects "
              << countObjects(game.runtime->stage()) << "  " << shownNames(game.app()) << (anyway ? mappedFiles() : "")
              << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    int minutes = 10;
    bool frames = false;
    bool offline = false;
    int firstFrame = 0;
    int lastFrame = -1;
    const auto usage = [] {
        std::cerr << "usage: zarmenia_long_run [--offline] [--frames[=FIRST-LAST]] [GAME_MINUTES]\n";
        return 2;
    };
    for (int arg = 1; arg < argc; ++arg) {
        const std::string_view text = argv[arg];
        if (text == "--offline") {
            offline = true;
        } else if (text == "--frames") {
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
    std::optional<AppServer> server;
    if (!offline) {
        server.emplace(game.temp.path() / "server.log");
        game.settings.appServerHost = game.settings.pushServerHost = server->host();
    }
    game.launchToTitle();
    tapIfThere(game, "TitleScene.start_btn");
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, rt::Stage::WIDTH - 1);
    std::uniform_real_distribution<double> y(0, rt::Stage::HEIGHT - 1);
    std::map<std::string, int> errors;

    std::cout << "minute  resident MB  peak MB  own MB  allocated MB  objects on the stage  showing  (pictures MB)\n";
    const long startKb = statusKb("VmRSS");
    long halfwayKb = 0;
    long mostOwnKb = 0;
    long highestKb = 0;
    std::string highest;
    std::string halfway;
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
        const long nowKb = residentKb();
        if (frames) traceFrame(game, frame, nowKb, frame >= firstFrame && frame <= lastFrame);
        // What the highest frame holds; told apart only by a megabyte, as each telling walks the stage.
        if (nowKb >= highestKb + 1024 || (nowKb > highestKb && highest.empty())) {
            highestKb = nowKb;
            std::ostringstream line;
            line << "frame " << frame << ", " << nowKb / 1024.0 << " MB, own " << statusKb("RssAnon") / 1024.0
                 << ", allocated " << allocatedMb() << ", " << countObjects(game.runtime->stage()) << " objects, "
                 << shownNames(game.app()) << ": " << pictureBreakdown(game, true);
            highest = line.str();
        }
        if (frame % FRAMES_A_MINUTE == 0) {
            const int minute = frame / FRAMES_A_MINUTE;
            const std::string pictures = pictureBreakdown(game);
            // Caches fill while new places are seen; a leak keeps growing in the second half too.
            if (minute == (minutes + 1) / 2) {
                halfwayKb = statusKb("VmRSS");
                halfway = shownNames(game.app()) + ": " + pictureBreakdown(game, true);
            }
            mostOwnKb = std::max(mostOwnKb, statusKb("RssAnon"));
            std::cout << minute << "  " << statusKb("VmRSS") / 1024.0 << "  " << statusKb("VmHWM") / 1024.0 << "  "
                      << statusKb("RssAnon") / 1024.0 << "  " << allocatedMb() << "  "
                      << countObjects(game.runtime->stage()) << "  " << shownNames(game.app()) << "  (" << pictures
                      << ")" << std::endl;
        }
    }
    std::cout << "started at " << startKb / 1024.0 << " MB; peak " << statusKb("VmHWM") / 1024.0 << " MB (own at most "
              << mostOwnKb / 1024.0 << " MB in the minutes' samples); " << halfwayKb / 1024.0 << " MB half-way, "
              << statusKb("VmRSS") / 1024.0 << " MB at the end, " << (statusKb("VmRSS") - halfwayKb) / 1024.0
              << " MB more than half-way\n"
              << "highest: " << highest << "\nhalf-way: " << halfway << "\nend: " << shownNames(game.app()) << ": "
              << pictureBreakdown(game, true) << '\n';
    for (const auto& [error, count] : errors) std::cout << count << " x error: " << error << '\n';
    return 0;
}
