#include "platform/render/StageRenderer.h"

#include <cmath>

#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/render/Pixels.h"

namespace rt {
namespace {

/// Smoothed pictures and antialiased edges reach a little beyond the exact boxes.
constexpr double EDGE_PIXELS = 2;

}  // namespace

Rectangle StageRenderer::measure(DisplayObject& object, const Matrix& transform, double parentAlpha) {
    const double alpha = parentAlpha * std::min(object.alpha(), 1.0);
    Rectangle painted;
    if (object.visible() && !object.isMask() && alpha > 0 && transform.isInvertible()) {
        painted = object.paintedUnder(transform);
        if (!painted.isEmpty()) {
            paintings_.push_back({&object, transform, painted.inflated(EDGE_PIXELS, EDGE_PIXELS)});
        }
        if (DisplayObjectContainer* container = object.asContainer()) {
            for (const auto& child : container->children()) {
                painted = painted.united(measure(*child, child->matrix().then(transform), alpha));
            }
        }
        double reach = EDGE_PIXELS;
        for (const Filter& filter : object.filters()) reach += pixels::reach(filter);
        painted = painted.isEmpty() ? painted : painted.inflated(reach, reach);
        if (const DisplayObject* mask = object.mask()) {
            painted = painted.intersection(mask->boundsUnder(object.maskToLocal().then(transform)).inflated(1, 1));
        }
    }
    object.paintedBounds_ = painted;
    return painted;
}

void StageRenderer::widenOverCutSides(RedrawRegion& region, const Rectangle& bounds) const {
    // Cairo antialiases a slanted or curved outline a little differently on the rows where a clip's side crosses it,
    // so a box may cut it only where the whole display does. Cuts across the top and bottom, on whole pixels, leave
    // the other rows alone.
    for (bool grew = !region.isEmpty(); grew;) {
        grew = false;
        std::vector<Rectangle> boxes = region.areas();
        for (Rectangle& box : boxes) {
            for (const Painting& painting : paintings_) {
                const Rectangle seen = painting.box.intersection(bounds);
                if (!seen.intersects(box) || (seen.x >= box.x && seen.right() <= box.right())) continue;
                const Rectangle left{box.x, box.y, 0.5, box.height};
                const Rectangle right{box.right() - 0.5, box.y, 0.5, box.height};
                if ((seen.x >= box.x || painting.object->drawsAlikeWhenCut(painting.transform, left)) &&
                    (seen.right() <= box.right() || painting.object->drawsAlikeWhenCut(painting.transform, right))) {
                    continue;
                }
                box = Rectangle::fromEdges(std::floor(std::min(box.x, seen.x)), box.y,
                                           std::ceil(std::max(box.right(), seen.right())), box.bottom());
                grew = true;
            }
        }
        if (!grew) break;
        region.clear();
        for (const Rectangle& box : boxes) region.add(box);
    }
}

bool StageRenderer::render(Stage& stage, BitmapData& display, std::uint32_t background) {
    if (!stage.dirty_) return false;
    stage.dirty_ = false;
    Canvas::frameBegins();
    if (display.width() != stage.displayWidth() || display.height() != stage.displayHeight()) {
        display = BitmapData(stage.displayWidth(), stage.displayHeight(), false);
        stage.whole_ = true;
    }
    const Point offset = stage.displayOffset();
    const Matrix placed = Matrix::translation(offset.x, offset.y);
    paintings_.clear();
    measure(stage, placed, 1);

    RedrawRegion& region = stage.region_;
    for (const Weak<DisplayObject>& object : stage.changed_) {
        if (!object) continue;
        object->changeNoted_ = false;
        if (object->stage() == &stage) region.add(object->paintedBounds_);
    }
    stage.changed_.clear();
    region.limitTo(display.rect());
    widenOverCutSides(region, display.rect());
    const bool whole =
        std::exchange(stage.whole_, false) || region.size() > MOST_OF_THE_DISPLAY * display.width() * display.height();
    const bool fast = stage.quality == Stage::Quality::Low;

    if (whole) {
        display.fillRect(display.rect(), background);
        Canvas(display, fast).drawContent(stage, placed);
        lastShare_ = 1;
        lastAreas_ = {display.rect()};
    } else if (!region.isEmpty()) {
        for (const Rectangle& area : region.areas()) display.fillRect(area, background);
        Canvas(display, fast, &region).drawContent(stage, placed);
        lastShare_ = region.size() / (display.width() * display.height());
        lastAreas_ = region.areas();
    } else {
        lastShare_ = 0;
        lastAreas_.clear();
    }
    region.clear();
    return true;
}

}  // namespace rt
