#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/RedrawRegion.h"

namespace rt {

class BitmapData;
class DisplayObject;
class Stage;

/// Draws the stage into the display, only where something has changed since the last drawing. Where the changes
/// cover most of the display it draws everything, which is then cheaper.
class StageRenderer {
public:
    /// Beyond this share of the display a partial drawing costs more than it saves.
    static constexpr double MOST_OF_THE_DISPLAY = 0.6;

    /// False when nothing had changed.
    bool render(Stage& stage, BitmapData& display, std::uint32_t background);

    /// What the last drawing covered, as a share of the display's pixels (1 for all of it).
    double lastShare() const { return lastShare_; }
    /// The boxes that the last drawing covered, on whole pixels; the whole display when it drew everything.
    const std::vector<Rectangle>& lastAreas() const { return lastAreas_; }

private:
    /// What one object paints itself, where it lies on the display.
    struct Painting {
        const DisplayObject* object;
        Matrix transform;
        Rectangle box;
    };

    /// Brings the painted boxes of the object and everything inside it up to date, as Canvas will draw them.
    Rectangle measure(DisplayObject& object, const Matrix& transform, double parentAlpha);
    /// Widens the boxes of the region over the paintings whose sides they would cut, where that would change them.
    void widenOverCutSides(RedrawRegion& region, const Rectangle& bounds) const;

    std::vector<Painting> paintings_;  ///< everything drawn, as last measured
    double lastShare_ = 0;
    std::vector<Rectangle> lastAreas_;
};

}  // namespace rt
