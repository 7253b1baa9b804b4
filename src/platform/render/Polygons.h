#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/render/Smoothed.h"

namespace rt::pixels {

/// The corners of a convex outline in the space drawn in, in order, fewer than MAX_CORNERS and within reach of its
/// fixed range; none where the outline is anything else.
constexpr std::size_t MAX_CORNERS = 16;
bool isConvex(std::span<const Point> corners);

/// Fills a convex outline in `color` (0xRRGGBB) at `alpha` over the target within `boxes`, each pixel covered by the
/// share of its area inside the outline, as Cairo's fill covers it to within a few hundredths. Each pixel depends only
/// on the outline, not on the boxes or where the target lies, so that a part drawn again matches the whole.
void fillConvex(const Target& target, std::span<const Point> corners, std::uint32_t color, double alpha,
                std::span<const PixelBox> boxes);

}  // namespace rt::pixels
