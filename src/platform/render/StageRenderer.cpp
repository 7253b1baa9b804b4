#include "platform/render/StageRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    object.measuredIn_ = drawings_;
    object.paintingsFrom_ = paintings_.size();
    Rectangle painted;
    if (object.visible() && !object.isMask() && alpha > 0 && transform.isInvertible()) {
        painted = object.paintedUnder(transform);
        if (!painted.isEmpty()) {
            if (noting_ && Canvas::noteDrawing(object, transform, alpha)) switching_.push_back(paintings_.size());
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
        if (!object.filters().empty() && !painted.isEmpty()) {
            filtered_.push_back({object.paintingsFrom_, paintings_.size(), painted});
        }
    }
    object.paintingsTo_ = paintings_.size();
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

void StageRenderer::switchCopies(RedrawRegion& region, bool whole, std::size_t from, const Rectangle& bounds) {
    for (bool grew = !switching_.empty(); grew;) {
        grew = false;
        for (std::size_t& index : switching_) {
            if (index == paintings_.size() || index < from) continue;
            const Painting& painting = paintings_[index];
            if (!whole) {
                const Rectangle seen = painting.box.intersection(bounds);
                if (!region.intersects(seen)) continue;
                region.add(seen);
                grew = true;
            }
            Canvas::takeNoted(*painting.object);
            index = paintings_.size();
        }
        if (grew) widenOverCutSides(region, bounds);
    }
}

namespace {

bool drawsPlainly(const DisplayObject& object) {
    return !object.mask() && !Canvas::drawsOnOwnLayer(object);
}

bool isOn(const Stage& stage, const DisplayObject& object) {
    const DisplayObject* root = &object;
    while (root->parent()) root = root->parent();
    return root == &stage;
}

void copyAreas(const BitmapData& from, BitmapData& to, const std::vector<Rectangle>& areas) {
    const auto source = from.pixels();
    const auto target = to.pixels();
    const auto width = static_cast<std::size_t>(to.width());
    for (const Rectangle& area : areas) {
        const auto left = static_cast<std::size_t>(area.x);
        const auto count = static_cast<std::size_t>(area.width);
        for (auto y = static_cast<std::size_t>(area.y); y < static_cast<std::size_t>(area.bottom()); ++y) {
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(y * width + left), count,
                        target.begin() + static_cast<std::ptrdiff_t>(y * width + left));
        }
    }
}

}  // namespace

RedrawRegion StageRenderer::changedBelow(const std::vector<Stage::Change>& changes, std::size_t end) const {
    RedrawRegion below;
    for (const Stage::Change& change : changes) {
        const DisplayObject* object = change.object.get();
        const bool measured = object && object->measuredIn_ == drawings_;
        if (measured && (object->paintingsFrom_ == object->paintingsTo_ || object->paintingsFrom_ >= end)) continue;
        // Painted below, or gone from the stage, from where it was.
        below.add(change.before);
        if (measured) below.add(object->paintedBounds_);
    }
    return below;
}

bool StageRenderer::splitsAt(const Stage& stage, const DisplayObject& object) const {
    if (object.measuredIn_ != drawings_ || object.paintingsFrom_ == object.paintingsTo_ || !isOn(stage, object)) {
        return false;
    }
    for (const DisplayObject* above = object.parent(); above; above = above->parent()) {
        if (!drawsPlainly(*above)) return false;
    }
    return true;
}

std::optional<RedrawRegion> StageRenderer::notHeldBelow(const std::vector<Stage::Change>& changes, std::size_t end,
                                                        const BitmapData& display, std::uint32_t background) const {
    // The same objects below, in the same order, drawn alike: the display differs from what they paint now only where
    // they changed, and where what lay over them was painted.
    if (&display != lastDisplay_ || background != lastBackground_ || fast_ != lastFast_ ||
        lastPaintings_.size() < end) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < end; ++i) {
        if (lastPaintings_[i].object != paintings_[i].object) return std::nullopt;
    }
    RedrawRegion region = changedBelow(changes, end);
    for (std::size_t i = end; i < lastPaintings_.size(); ++i) region.add(lastPaintings_[i].box);
    // A filter's pixels reach beyond the paintings of what it filters.
    for (const Reach& reach : lastFiltered_) {
        if (reach.to > end) region.add(reach.box);
    }
    region.limitTo(display.rect());
    widenOverCutSides(region, display.rect());
    return region;
}

void StageRenderer::makeUnderlay(const Stage& stage, const std::vector<Stage::Change>& changes, const BitmapData& last,
                                 std::uint32_t background) {
    // Below the lowest of the wide changes: the small ones below it, as a line of text running in the header, are
    // drawn again in the underlay as they come.
    const Rectangle display{0, 0, static_cast<double>(stage.displayWidth()),
                            static_cast<double>(stage.displayHeight())};
    const DisplayObject* lowest = nullptr;
    for (const Stage::Change& change : changes) {
        const DisplayObject* object = change.object.get();
        if (!object || object->measuredIn_ != drawings_ || object->paintingsFrom_ == object->paintingsTo_) continue;
        const Rectangle area = change.before.united(object->paintedBounds_).intersection(display);
        if (area.width * area.height <= WIDE_SHARE * display.width * display.height) continue;
        if (!lowest || object->paintingsFrom_ < lowest->paintingsFrom_) lowest = object;
    }
    if (!lowest) return;
    // It ends at the outermost of the changed object's ancestors that draw through a layer or a mask, if any.
    const DisplayObject* at = lowest;
    for (const DisplayObject* above = lowest->parent(); above && above != &stage; above = above->parent()) {
        if (!drawsPlainly(*above)) at = above;
    }
    if (!splitsAt(stage, *at) || at->paintingsFrom_ < paintings_.size() / 2) return;
    // Only where what lies below covers the display several times over does drawing it cost more than a copy.
    double covered = 0;
    for (std::size_t i = 0; i < at->paintingsFrom_; ++i) {
        const Rectangle seen = paintings_[i].box.intersection(display);
        covered += seen.width * seen.height;
    }
    if (covered < UNDERLAY_COVER * display.width * display.height) return;
    // Nor where the small changes below it add up to a wide one, as where everything moves: the underlay would be
    // drawn again in most of it on every frame, and then copied.
    RedrawRegion below = changedBelow(changes, at->paintingsFrom_);
    below.limitTo(display);
    if (below.size() > WIDE_SHARE * display.width * display.height) return;

    // A popup opening over a still scene leaves it on the display as it was: the underlay is copied from there, and
    // drawn again only where the display does not hold it, rather than drawn whole.
    std::optional<RedrawRegion> redraw = notHeldBelow(changes, at->paintingsFrom_, last, background);
    if (redraw && redraw->size() > MOST_OF_THE_DISPLAY * display.width * display.height) redraw.reset();
    Underlay underlay{redraw ? last : BitmapData(stage.displayWidth(), stage.displayHeight(), false), at, {}, frames_};
    underlay.below.reserve(at->paintingsFrom_);
    for (std::size_t i = 0; i < at->paintingsFrom_; ++i) underlay.below.push_back(paintings_[i].object);
    if (redraw) {
        for (const Rectangle& area : redraw->areas()) underlay.picture.fillRect(area, background);
    } else {
        underlay.picture.fillRect(underlay.picture.rect(), background);
    }
    if (!redraw || !redraw->isEmpty()) {
        Canvas canvas(underlay.picture, fast_, redraw ? &*redraw : nullptr);
        canvas.drawOnly(Canvas::Part::Before, *at);
        canvas.drawContent(stage, placed_);
    }
    underlay_ = std::move(underlay);
}

bool StageRenderer::updateUnderlay(const Stage& stage, const std::vector<Stage::Change>& changes, RedrawRegion& region,
                                   std::uint32_t background) {
    Underlay& underlay = *underlay_;
    const DisplayObject* at = underlay.at.get();
    if (!at || !splitsAt(stage, *at) || underlay.picture.width() != stage.displayWidth() ||
        underlay.picture.height() != stage.displayHeight()) {
        return false;
    }
    // Only what has changed among the same objects in the same order can be drawn again in part: an object that has
    // come below the split, or gone from it, without a change of its own (its neighbour in the list moved) is not.
    const std::size_t end = at->paintingsFrom_;
    if (end != underlay.below.size()) return false;
    for (std::size_t i = 0; i < end; ++i) {
        if (paintings_[i].object != underlay.below[i]) return false;
    }

    const Rectangle bounds = underlay.picture.rect();
    RedrawRegion below = changedBelow(changes, end);
    below.limitTo(bounds);
    widenOverCutSides(below, bounds);
    if (below.isEmpty()) return true;

    // Where most of what lies below has changed, the underlay saves nothing.
    if (below.size() > MOST_OF_THE_DISPLAY * bounds.width * bounds.height) return false;
    for (const Rectangle& area : below.areas()) underlay.picture.fillRect(area, background);
    Canvas canvas(underlay.picture, fast_, &below);
    canvas.drawOnly(Canvas::Part::Before, *at);
    canvas.drawContent(stage, placed_);
    for (const Rectangle& area : below.areas()) region.add(area);
    widenOverCutSides(region, bounds);
    return true;
}

void StageRenderer::drawOverUnderlay(const Stage& stage, BitmapData& display, const RedrawRegion& region, bool whole) {
    const Underlay& underlay = *underlay_;
    copyAreas(underlay.picture, display, whole ? std::vector<Rectangle>{display.rect()} : region.areas());
    Canvas canvas(display, fast_, whole ? nullptr : &region);
    canvas.drawOnly(Canvas::Part::From, *underlay.at.get());
    canvas.drawContent(stage, placed_);
}

bool StageRenderer::render(Stage& stage, BitmapData& display, std::uint32_t background) {
    ++frames_;
    // Once what lies over it has settled, the underlay's memory is worth more than the time it saves.
    if (underlay_ && frames_ - underlay_->lastWide > Stage::DEFAULT_FRAME_RATE * UNDERLAY_SECONDS) underlay_.reset();
    if (!stage.dirty_) return false;
    stage.dirty_ = false;
    Canvas::frameBegins();
    if (display.width() != stage.displayWidth() || display.height() != stage.displayHeight()) {
        display = BitmapData(stage.displayWidth(), stage.displayHeight(), false);
        stage.whole_ = true;
    }
    ++drawings_;
    const Point offset = stage.displayOffset();
    placed_ = Matrix::translation(offset.x, offset.y);
    fast_ = stage.quality == Stage::Quality::Low;
    // The display holds the drawing before, which an underlay may start from.
    std::swap(lastPaintings_, paintings_);
    std::swap(lastFiltered_, filtered_);
    paintings_.clear();
    filtered_.clear();
    // Copies come and go only at the first drawing of a frame of the game that changed something, so that a drawing
    // of the same frame again, or one asked for whole with nothing changed, draws every object as it was drawn.
    noting_ = !stage.changed_.empty() && notedFrame_ != Canvas::gameFrames();
    if (noting_) notedFrame_ = Canvas::gameFrames();
    switching_.clear();
    measure(stage, placed_, 1);

    RedrawRegion& region = stage.region_;
    // Taken whole, so that both lists keep their room.
    changes_.clear();
    changes_.swap(stage.changed_);
    const std::vector<Stage::Change>& changes = changes_;
    for (const Stage::Change& change : changes) {
        DisplayObject* object = change.object.get();
        if (!object) continue;
        object->changeNoted_ = false;
        if (object->stage() == &stage) region.add(object->paintedBounds_);
    }
    region.limitTo(display.rect());
    widenOverCutSides(region, display.rect());
    // Asked for whole, anything may have changed, which no underlay can tell.
    const bool asked = std::exchange(stage.whole_, false);
    if (underlay_ && (asked || !updateUnderlay(stage, changes, region, background))) underlay_.reset();
    const double pixels = static_cast<double>(display.width()) * display.height();
    const bool whole = asked || region.size() > MOST_OF_THE_DISPLAY * pixels;
    if (!underlay_ && whole && !asked) makeUnderlay(stage, changes, display, background);
    if (underlay_ && region.size() > WIDE_SHARE * pixels) underlay_->lastWide = frames_;
    drewOverUnderlay_ = underlay_.has_value() && (whole || !region.isEmpty());
    switchCopies(region, whole, drewOverUnderlay_ ? underlay_->at->paintingsFrom_ : 0, display.rect());

    if (drewOverUnderlay_) {
        drawOverUnderlay(stage, display, region, whole);
    } else if (whole) {
        display.fillRect(display.rect(), background);
        Canvas(display, fast_).drawContent(stage, placed_);
    } else if (!region.isEmpty()) {
        for (const Rectangle& area : region.areas()) display.fillRect(area, background);
        Canvas(display, fast_, &region).drawContent(stage, placed_);
    }
    if (whole) {
        lastShare_ = 1;
        lastAreas_ = {display.rect()};
    } else if (!region.isEmpty()) {
        lastShare_ = region.size() / pixels;
        lastAreas_ = region.areas();
    } else {
        lastShare_ = 0;
        lastAreas_.clear();
    }
    region.clear();
    lastDisplay_ = &display;
    lastBackground_ = background;
    lastFast_ = fast_;
    return true;
}

}  // namespace rt
