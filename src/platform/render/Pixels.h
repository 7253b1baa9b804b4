#pragma once

#include <cstdint>

#include "platform/display/BitmapData.h"

/// Work on single pixels, whose colour channels are multiplied by their alpha.
namespace rt::pixels {

std::uint32_t premultiply(std::uint32_t color);
std::uint32_t unpremultiply(std::uint32_t pixel);
std::uint32_t over(std::uint32_t top, std::uint32_t bottom);

/// In place; everything outside the picture counts as transparent.
void applyFilter(BitmapData& picture, const Filter& filter);
void applyColorTransform(BitmapData& picture, const ColorTransform& transform);

/// How many pixels a filter spreads beyond an outline.
double reach(const Filter& filter);
/// The filter in one blur pass.
Filter singlePass(Filter filter);

}  // namespace rt::pixels
