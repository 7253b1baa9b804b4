#pragma once

#include <fstream>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
/// Under the sanitizers, whose allocator keeps its own books and pages, what the process holds tells little.
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

/// A line of /proc/self/status in kilobytes, such as VmRSS (all resident pages), RssAnon (the process's own) or
/// RssFile (the pages of mapped files); 0 where the system does not tell.
inline long statusKb(std::string_view field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(prefix)) return std::stol(line.substr(prefix.size()));
    }
    return 0;
}
