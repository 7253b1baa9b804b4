#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/Settings.h"

/// The command line, on top of the settings file.
struct Options {
    rt::Settings settings;
    bool help = false;
    bool headless = false;
    std::string script;
    std::string clip;
    /// The list of what the screen check of a headless run leaves alone; none when empty.
    std::string screenAllowances;
    /// Fixes every random draw of a headless run; without it the game draws as ever.
    std::optional<std::uint64_t> seed;

    static const char* const USAGE;

    /// Throws std::runtime_error saying what is wrong.
    static Options parse(std::span<char*> arguments);
};
