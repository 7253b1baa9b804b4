#pragma once

#include <utility>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/RedrawRegion.h"

namespace rt {

/// The root of the display tree. The stage lies centred in the logical display, which may be wider or taller.
class Stage : public DisplayObjectContainer {
public:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 1120;
    static constexpr int DEFAULT_FRAME_RATE = 24;

    enum class Quality { Low, High };

    /// Frames per second; 0 stops the ticks.
    int frameRate = DEFAULT_FRAME_RATE;
    /// Low quality draws the filters of display objects in a single pass.
    Quality quality = Quality::High;

    int displayWidth() const { return displayWidth_; }
    int displayHeight() const { return displayHeight_; }
    void setDisplaySize(int width, int height) {
        displayWidth_ = width;
        displayHeight_ = height;
        markDirty();
    }
    /// Where the stage's origin lies in the display, on a whole pixel.
    Point displayOffset() const {
        return {std::floor((displayWidth_ - WIDTH) / 2.0), std::floor((displayHeight_ - HEIGHT) / 2.0)};
    }

    /// Asks for the whole display to be drawn again.
    void markDirty();
    /// Asks for the area where the object was last drawn, and where it is at the next drawing, to be drawn again.
    void noteChange(DisplayObject& object);

private:
    friend class StageRenderer;

    /// So many changes in one frame are cheaper to draw all at once than to track.
    static constexpr std::size_t MAX_CHANGES = 256;

    int displayWidth_ = WIDTH;
    int displayHeight_ = HEIGHT;
    bool dirty_ = true;
    bool whole_ = true;
    /// An object that changed since the last drawing, and where that drawing put it.
    struct Change {
        Weak<DisplayObject> object;
        Rectangle before;
    };

    RedrawRegion region_;
    std::vector<Change> changed_;
};

}  // namespace rt
