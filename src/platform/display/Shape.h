/*
 * A childless display object whose bounds, hit test and painting all come from one vector drawing.
 */
#pragma once

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace rt {

/// A vector drawing without children.
class Shape : public DisplayObject {
public:
    Graphics graphics{*this};

    Rectangle boundsUnder(const Matrix& transform) const override { return graphics.boundsUnder(transform); }
    bool covers(Point local) const override { return graphics.covers(local); }
    bool drawsAlikeWhenCut(const Matrix& transform, const Rectangle& side) const override {
        // The first test wants b and c near 0, so even a quarter turn, where their sizes add up to
        // 2, depends on mayReach.
        return (std::abs(transform.b) + std::abs(transform.c) < 1e-9 && graphics.isRectilinear()) ||
               !graphics.mayReach(transform, side);
    }
    void paint(Canvas& canvas) const override;
    void prepare(Canvas& canvas) const override;
    void releaseDrawings() override { graphics.releaseDrawing(); }
};

}  // namespace rt
