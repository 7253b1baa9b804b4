/*
 * Writes go through replace(): writeText() and copy() merely fill a draft beside the target, which
 * is synced and then renamed over it. The queries use error codes and turn a failure into an
 * answer of their own, so a missing file or folder is no exception to them. The two halves share
 * no state but freeSpaceOverride, which cuts freeSpace() short.
 */
#include "platform/store/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <limits>

namespace rt::files {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code syncToDisk(const fs::path& path) {
    // Reading rights are enough for fsync(), and a folder can be opened no other way, so this
    // serves both.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return lastError();
    // errno is taken here, since close() may overwrite it.
    const std::error_code error = ::fsync(descriptor) == 0 ? std::error_code() : lastError();
    ::close(descriptor);
    return error;
}

}  // namespace

std::optional<std::string> readText(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return std::nullopt;
    std::string text(size, '\0');
    // A file that shrank since its size was taken reads short, which counts as unreadable. An
    // empty file gives an empty text, not nothing.
    if (!std::ifstream(file, std::ios::binary).read(text.data(), std::ssize(text))) return std::nullopt;
    return text;
}

void writeText(const fs::path& file, std::string_view text) {
    replace(file, [text](const fs::path& draft) {
        std::ofstream out(draft, std::ios::binary);
        out << text;
        // Closing flushes the buffer, so a full disk may show up only now; the check has to come
        // after it.
        out.close();
        if (!out) throw fs::filesystem_error("cannot write", draft, lastError());
    });
}

void copy(const fs::path& from, const fs::path& to) {
    replace(to, [&from](const fs::path& draft) { fs::copy_file(from, draft); });
}

void replace(const fs::path& file, const std::function<void(const fs::path&)>& write) {
    // Made absolute so that a bare file name has a parent folder too. Being in the same folder
    // keeps the rename within one file system.
    const fs::path draft = fs::absolute(file) += ".tmp";
    fs::create_directories(draft.parent_path());
    // A draft may be left from a run that was cut off, and copy_file() fails on an existing
    // target.
    fs::remove(draft);
    try {
        write(draft);
        // Synced before the rename, or a power cut could leave the new name on a file whose
        // content never reached the disk.
        if (const auto error = syncToDisk(draft)) throw fs::filesystem_error("cannot sync", draft, error);
        fs::rename(draft, file);
    } catch (...) {
        // With an error code, a failing removal cannot replace the exception that is on its way
        // out.
        std::error_code ignored;
        fs::remove(draft, ignored);
        throw;
    }
    // Not every file system can sync a folder, and either file is whole without it.
    syncToDisk(draft.parent_path());
}

bool isEmpty(const fs::path& file) {
    std::error_code error;
    // On an error the size is the largest number, not 0, so a file that exists but cannot be
    // examined does not count as empty.
    return fs::file_size(file, error) == 0 || error == std::errc::no_such_file_or_directory;
}

std::optional<std::int64_t> modifiedMs(const fs::path& file) {
    using namespace std::chrono;
    std::error_code error;
    const auto time = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    // The file clock has an epoch of its own; to_sys() moves the time to that of the system clock.
    return duration_cast<milliseconds>(file_clock::to_sys(time).time_since_epoch()).count();
}

std::uintmax_t freeSpace(const fs::path& folder) {
    if (freeSpaceOverride) return *freeSpaceOverride;
    std::error_code error;
    // Climbs to the nearest folder that exists: for /data/a/b with just /data present, the third
    // try answers.
    for (fs::path place = fs::absolute(folder, error);; place = place.parent_path()) {
        const fs::space_info space = fs::space(place, error);
        if (!error) return space.available;
        // A volume that does not tell is not taken for a full one.
        if (!place.has_relative_path()) return std::numeric_limits<std::uintmax_t>::max();
    }
}

}  // namespace rt::files
