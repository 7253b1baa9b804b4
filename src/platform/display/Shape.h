#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace rt {

/// A vector drawing without children.
class Shape : public DisplayObject {
public:
    Graphics graphics{*this};

    Rectangle boundsUnder(const Matrix& transform) const override { return graphics.boundsUnder(transform); }
    bool covers(Point local) const override { return graphics.covers(local); }
    bool drawsAlikeWhenCut() const override { return graphics.isRectilinear(); }
    void paint(Canvas& canvas) const override;
};

}  // namespace rt
