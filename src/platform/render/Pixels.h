#pragma once

#include <cstdint>

#include "platform/display/BitmapData.h"

/// Work on single pixels, whose colour channels are multiplied by their alpha.
namespace rt::pixels {

std::uint32_t premultiply(std::uint32_t color);
std::uint32_t unpremultiply(std::uint32_t pixel);
std::uint32_t over(std::uint32_t top, std::uint32_t bottom);

/// All four channels times factor / 255, two at a time, rounded as pixman rounds.
inline std::uint32_t scaled(std::uint32_t pixel, std::uint32_t factor) {
    const auto pair = [factor](std::uint32_t channels) {
        const std::uint32_t product = (channels & 0x00FF00FF) * factor + 0x00800080;
        return (product + (product >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF;
    };
    return pair(pixel) | pair(pixel >> 8) << 8;
}

/// In place; everything outside the picture counts as transparent.
void applyFilter(BitmapData& picture, const Filter& filter);
void applyColorTransform(BitmapData& picture, const ColorTransform& transform);

/// How many pixels a filter spreads beyond an outline.
double reach(const Filter& filter);
/// The filter in one blur pass.
Filter singlePass(Filter filter);

}  // namespace rt::pixels
