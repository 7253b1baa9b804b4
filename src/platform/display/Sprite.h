#pragma once

#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace rt {

/// A container with a vector drawing beneath its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics{*this};
    /// When set, the sprite itself is hit on this object's shape, hidden or not, in place of its own.
    Weak<DisplayObject> hitArea;

    Rectangle boundsUnder(const Matrix& transform) const override;
    Rectangle paintedUnder(const Matrix& transform) const override { return graphics.boundsUnder(transform); }
    bool drawsAlikeWhenCut(const Matrix& transform, const Rectangle& side) const override {
        return (std::abs(transform.b) + std::abs(transform.c) < 1e-9 && graphics.isRectilinear()) ||
               !graphics.mayReach(transform, side);
    }
    bool covers(Point local) const override;
    void paint(Canvas& canvas) const override;
    void prepare(Canvas& canvas) const override;
    void releaseDrawings() override;
};

}  // namespace rt
