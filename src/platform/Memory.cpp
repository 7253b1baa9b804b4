#include "platform/Memory.h"

#include "platform/render/Canvas.h"
#include "platform/text/ComposedLines.h"
#include "platform/text/TextLayout.h"

#include <sqlite3.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#endif

namespace rt {
namespace {

/// How far the mapped pages of files may grow before they are given back.
constexpr long GROWN_FILE_PAGES_KB = 4 << 10;
/// How much the heap may hold in freed pages before they are given back.
constexpr long FREED_HEAP_KB = 8 << 10;

/// The process's resident pages in kilobytes, and those of them that are pages of files; -1 where the system does
/// not tell.
struct Resident {
    long allKb = -1;
    long filesKb = -1;
};

Resident resident() {
#ifdef __linux__
    // statm: size, resident, shared (the resident pages of files), in pages. It is read four times a second, so it is
    // kept open and read again from its start, which the system writes afresh at each read.
    static const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return {};
    std::array<char, 128> text{};
    const ssize_t length = pread(file, text.data(), text.size() - 1, 0);
    if (length <= 0) return {};
    std::array<long, 3> pages{};
    const char* at = text.data();
    const char* const end = text.data() + length;
    for (long& field : pages) {
        while (at < end && *at == ' ') ++at;
        const auto [next, error] = std::from_chars(at, end, field);
        if (error != std::errc{}) return {};
        at = next;
    }
    static const long pageKb = sysconf(_SC_PAGESIZE) / 1024;
    return {pages[1] * pageKb, pages[2] * pageKb};
#endif
    return {};
}

/// What the files' pages came to right after they were last given back.
long keptFilePagesKb = -1;
/// What the heap held beyond what is allocated right after it was last trimmed: what trimming cannot give back.
long keptFreedKb = 0;

#ifdef __GLIBC__
/// The process's own resident pages beyond what is allocated, mostly freed blocks amid the heap.
long freedKb(const Resident& now) {
    const struct mallinfo2 heap = mallinfo2();
    return now.allKb - now.filesKb - static_cast<long>((heap.uordblks + heap.hblkhd) >> 10);
}
#endif

#ifdef __linux__
bool isFontFile(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string ending(path.substr(dot + 1));
    std::ranges::transform(ending, ending.begin(), [](unsigned char letter) { return std::tolower(letter); });
    constexpr std::array<std::string_view, 4> FONT_ENDINGS{"ttc", "ttf", "otc", "otf"};
    return std::ranges::find(FONT_ENDINGS, ending) != FONT_ENDINGS.end();
}

/// The files of the word segmenter's dictionary, which it maps whole and reads word by word.
bool isDictionaryFile(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::array<std::string_view, 4> DICTIONARY_FILES{"sys.dic", "unk.dic", "matrix.bin", "char.bin"};
    return std::ranges::find(DICTIONARY_FILES, name) != DICTIONARY_FILES.end();
}

/// The font libraries map the font files whole and read them where a glyph or a table lies, and the system maps
/// the pages around each page read as well, 64 kB in all: the touched CJK fonts come to some 25 MB of the process's
/// resident memory, most of which is never read. The word segmenter does the same with its dictionary, some 20 MB
/// after a few hours of play. Unmapped, the pages stay in the system's file cache, and those read again are mapped
/// again at the cost of a minor fault. Only mappings that can be neither written nor run are let go, as there is
/// nothing of the process's own in them.
void unmapFilePages() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // start-end perms offset device inode path
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode, path;
        if (!(fields >> range >> perms >> offset >> device >> inode >> path)) continue;
        if (perms.size() < 3 || perms[1] == 'w' || perms[2] == 'x' || !(isFontFile(path) || isDictionaryFile(path)))
            continue;
        const std::size_t dash = range.find('-');
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        if (dash == std::string::npos ||
            std::from_chars(range.data(), range.data() + dash, start, 16).ec != std::errc{} ||
            std::from_chars(range.data() + dash + 1, range.data() + range.size(), end, 16).ec != std::errc{} ||
            end <= start) {
            continue;
        }
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
    }
}
#endif

}  // namespace

PictureMemory pictureMemory() {
    return {BitmapData::allBytes(), TextLayout::pictureBytes(), Canvas::storedDrawingBytes(), Canvas::copyBytes()};
}

DatabaseMemory databaseMemory() {
    return {static_cast<std::size_t>(sqlite3_memory_used()), static_cast<std::size_t>(sqlite3_memory_highwater(0))};
}

void giveBackMemory() {
    Canvas::letIdleCopiesGo();
    composedLines::releaseKept();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
#ifdef __linux__
    unmapFilePages();
#endif
    const Resident now = resident();
    keptFilePagesKb = now.filesKb;
#ifdef __GLIBC__
    if (now.filesKb >= 0) keptFreedKb = freedKb(now);
#endif
}

void giveBackWhatPiledUp() {
    const Resident now = resident();
    if (now.filesKb < 0) return;
#ifdef __GLIBC__
    // The allocator keeps the pages of freed blocks amid the heap until it is trimmed; pictures made and let go within
    // a second, such as those of shapes that turn, leave many.
    if (freedKb(now) - keptFreedKb >= FREED_HEAP_KB) {
        malloc_trim(0);
        keptFreedKb = freedKb(resident());
    }
#endif
#ifdef __linux__
    if (keptFilePagesKb >= 0 && now.filesKb - keptFilePagesKb >= GROWN_FILE_PAGES_KB) {
        unmapFilePages();
        keptFilePagesKb = resident().filesKb;
    }
#endif
}

}  // namespace rt
