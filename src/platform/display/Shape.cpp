/*
 * Hands a shape's vector drawing to the canvas, for preparing and for painting.
 */
#include "platform/display/Shape.h"

#include "platform/render/Canvas.h"

namespace rt {

void Shape::paint(Canvas& canvas) const {
    canvas.drawGraphics(graphics);
}

void Shape::prepare(Canvas& canvas) const {
    canvas.prepareGraphics(graphics);
}

}  // namespace rt
