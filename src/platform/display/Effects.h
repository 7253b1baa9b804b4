#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace rt {

/// 0xRRGGBB.
using Rgb = std::uint32_t;

/// Reads "#RRGGBB".
std::optional<Rgb> parseColor(std::string_view text);

/// Each channel becomes channel × multiplier + offset, on a scale of 0..255.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;

    /// −1 is black, 0 leaves the colours as they are, 1 is white.
    static ColorTransform brightness(double amount);

    bool operator==(const ColorTransform&) const = default;
};

/// A box blur of the given width and height in pixels, applied `quality` times.
struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
};

/// A blurred, coloured copy of the outline behind the object.
struct GlowFilter {
    Rgb color = 0xFF0000;
    double alpha = 1;
    BlurFilter blur{6, 6, 1};
    double strength = 2;
};

using Filter = std::variant<BlurFilter, GlowFilter>;

enum class BlendMode { Normal, Add, Multiply, Screen };

}  // namespace rt
