#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

namespace rt::gradient {

/// Whether `fill` can paint it: a gradient with stops and a length.
bool canFill(const Gradient& gradient);

/// The gradient's colours from its first stop to its last, multiplied by alpha, finely spread over a table.
std::vector<std::uint32_t> colours(const Gradient& gradient, double alpha);

/// Paints the gradient in the colours `table` worked out for it, as Cairo would with its ends drawn out, over `target`,
/// whose pixel (0, 0) stands at `origin` on the display; `toGradient` leads from the display to the gradient's space.
void fill(BitmapData& target, Point origin, const Matrix& toGradient, const Gradient& gradient,
          const std::vector<std::uint32_t>& table);

}  // namespace rt::gradient
