#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Whole files. Whatever writes here leaves the old file or the new one, whenever the process or the power is cut,
/// and throws std::filesystem::filesystem_error on failure.
namespace rt::files {

/// Nothing when the file cannot be read.
std::optional<std::string> readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, std::string_view text);
/// Overwrites `to`.
void copy(const std::filesystem::path& from, const std::filesystem::path& to);
/// Has `write` make a new file at the path that it is given, which then takes the place of `file`.
void replace(const std::filesystem::path& file, const std::function<void(const std::filesystem::path&)>& write);

/// Whether the file is missing or holds nothing.
bool isEmpty(const std::filesystem::path& file);
/// In wall-clock milliseconds; nothing for a missing file.
std::optional<std::int64_t> modifiedMs(const std::filesystem::path& file);

/// The bytes left on the volume on which the folder is, or would be made.
std::uintmax_t freeSpace(const std::filesystem::path& folder);
/// While set, the answer of freeSpace().
inline std::optional<std::uintmax_t> freeSpaceOverride;

}  // namespace rt::files
