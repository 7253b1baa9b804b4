#pragma once

#include <cstdint>
#include <span>

#include "platform/display/BitmapData.h"

namespace rt::pixels {

/// Pixels to draw on, row by row, `stride` apart; colour channels multiplied by alpha. The first lies at (left, top) of
/// the space drawn in.
struct Target {
    std::uint32_t* pixels;
    int width;
    int height;
    int stride;
    int left = 0;
    int top = 0;
};

/// A box of whole pixels of the space drawn in, its right and bottom edges left out.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};

/// Lays `picture`, turned or scaled by `transform` (from its pixels to the space drawn in), over the target within
/// `boxes` at `alpha`, smoothed with the sums of Cairo's bilinear filter: the same pixels, a few a step apart, sooner.
/// Where the target lies in that space does not change a pixel. False, with nothing drawn, where the numbers leave
/// the range of its fixed-point arithmetic.
bool drawSmoothed(const Target& target, const BitmapData& picture, const Matrix& transform, double alpha,
                  std::span<const PixelBox> boxes);

}  // namespace rt::pixels
