#pragma once

#include <string>

#include "platform/display/Effects.h"

namespace rt {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    /// The game's gothic font. Faces that the machine lacks fall back to it.
    static constexpr const char* DEFAULT_FACE = "Noto Sans CJK JP";

    std::string face = DEFAULT_FACE;
    double size = 24;  ///< pixels
    Rgb color = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextFormat&) const = default;
};

/// A stretch of UTF-8 text in one format.
struct TextRun {
    std::string text;
    TextFormat format;

    bool operator==(const TextRun&) const = default;
};

}  // namespace rt
