#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/render/Smoothed.h"

namespace rt::pixels {

/// Whether the corners, in order, make a convex outline that fillConvex fills: no more than MAX_CORNERS of them, within
/// a box MAX_SIDE pixels wide and high, whose rows it works through whole.
constexpr std::size_t MAX_CORNERS = 16;
constexpr double MAX_SIDE = 4096;
bool isConvex(std::span<const Point> corners);

/// Fills a convex outline in `color` (0xRRGGBB) at `alpha` over the target within `boxes`, each pixel covered by the
/// share of its area inside the outline, as Cairo's fill covers it to within a few hundredths. Each pixel depends only
/// on the outline, not on the boxes or where the target lies, so that a part drawn again matches the whole.
void fillConvex(const Target& target, std::span<const Point> corners, std::uint32_t color, double alpha,
                std::span<const PixelBox> boxes);

}  // namespace rt::pixels
