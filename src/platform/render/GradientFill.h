#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

namespace rt::gradient {

/// Whether `fill` can paint it: a gradient with stops and a length.
bool canFill(const Gradient& gradient);

/// Paints the gradient, as Cairo would with its ends drawn out, over `target`, whose pixel (0, 0) stands at `origin`
/// on the display; `toGradient` leads from the display to the gradient's space. Colours are multiplied by alpha.
void fill(BitmapData& target, Point origin, const Matrix& toGradient, const Gradient& gradient, double alpha);

}  // namespace rt::gradient
