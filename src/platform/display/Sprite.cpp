/*
 * Joins the sprite's own drawing with what the container base answers: bounds are the union of
 * both, and a point counts when either covers it. Painting here concerns the sprite's own drawing
 * alone.
 */
#include "platform/display/Sprite.h"

#include "platform/render/Canvas.h"

namespace rt {

Rectangle Sprite::boundsUnder(const Matrix& transform) const {
    return DisplayObjectContainer::boundsUnder(transform).united(graphics.boundsUnder(transform));
}

bool Sprite::covers(Point local) const {
    return graphics.covers(local) || DisplayObjectContainer::covers(local);
}

void Sprite::paint(Canvas& canvas) const {
    canvas.drawGraphics(graphics);
}

void Sprite::prepare(Canvas& canvas) const {
    canvas.prepareGraphics(graphics);
}

void Sprite::releaseDrawings() {
    graphics.releaseDrawing();
    DisplayObjectContainer::releaseDrawings();
}

}  // namespace rt
