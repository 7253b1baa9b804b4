#include "platform/render/StageRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/render/Pixels.h"

namespace rt {
namespace {

/// Smoothed pictures and antialiased edges reach a little beyond the exact boxes.
constexpr double EDGE_PIXELS = 2;

/// A picture placed unscaled, or mirrored, on whole pixels paints exactly its box: none of it shows where that lies off
/// the display, as the wings that wider displays show beside the stage.
bool paintsOffTheDisplay(const DisplayObject& object, const Matrix& transform, const Rectangle& painted,
                         const Rectangle& display) {
    return !painted.intersects(display) && dynamic_cast<const Bitmap*>(&object) && std::abs(transform.a) == 1 &&
           transform.b == 0 && transform.c == 0 && std::abs(transform.d) == 1 &&
           transform.tx == std::floor(transform.tx) && transform.ty == std::floor(transform.ty);
}

}  // namespace

Rectangle StageRenderer::measure(DisplayObject& object, const Matrix& transform, double parentAlpha) {
    const double alpha = parentAlpha * std::min(object.alpha(), 1.0);
    object.measuredIn_ = drawings_;
    object.paintingsFrom_ = paintings_.size();
    Rectangle painted;
    if (object.visible() && !object.isMask() && alpha > 0 && transform.isInvertible()) {
        painted = object.paintedUnder(transform);
        if (!painted.isEmpty() && !paintsOffTheDisplay(object, transform, painted, displayed_)) {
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

RedrawRegion StageRenderer::notHeldBelow(const std::vector<Stage::Change>& changes, std::size_t held, std::size_t end,
                                         const Rectangle& bounds) const {
    // The same objects in the same order, matched from both ends, paint alike where they did not change; between
    // those ends the lists differ, as where an object came or went, and there either may show.
    held = std::min(held, lastPaintings_.size());
    std::size_t first = 0;
    while (first < std::min(held, end) && lastPaintings_[first].object == paintings_[first].object) ++first;
    std::size_t heldEnd = held;
    std::size_t drawnEnd = end;
    while (heldEnd > first && drawnEnd > first &&
           lastPaintings_[heldEnd - 1].object == paintings_[drawnEnd - 1].object) {
        --heldEnd;
        --drawnEnd;
    }
    RedrawRegion region = changedBelow(changes, end);
    for (std::size_t i = first; i < heldEnd; ++i) region.add(lastPaintings_[i].box);
    for (std::size_t i = first; i < drawnEnd; ++i) region.add(paintings_[i].box);
    // A filter's pixels reach beyond the paintings of what it filters.
    for (const Reach& reach : lastFiltered_) {
        if (reach.from < heldEnd && reach.to > first) region.add(reach.box);
    }
    for (const Reach& reach : filtered_) {
        if (reach.from < drawnEnd && reach.to > first) region.add(reach.box);
    }
    region.limitTo(bounds);
    widenOverCutSides(region, bounds);
    return region;
}

bool StageRenderer::holdsTheDrawingBefore(const Underlay& underlay, const BitmapData& display,
                                          std::uint32_t background) const {
    return underlay.drawing + 1 == drawings_ && underlay.picture.width() == display.width() &&
           underlay.picture.height() == display.height() && background == lastBackground_ && fast_ == lastFast_;
}

const DisplayObject* StageRenderer::splitBelowWideChanges(const Stage& stage,
                                                          const std::vector<Stage::Change>& changes) const {
    // Below the lowest of the wide changes: the small ones below it, as a line of text running in the header, are
    // drawn again in the underlay as they come.
    const Rectangle display = displayed_;
    const DisplayObject* lowest = nullptr;
    for (const Stage::Change& change : changes) {
        const DisplayObject* object = change.object.get();
        if (!object || object->measuredIn_ != drawings_ || object->paintingsFrom_ == object->paintingsTo_) continue;
        const Rectangle area = change.before.united(object->paintedBounds_).intersection(display);
        if (area.width * area.height <= WIDE_SHARE * display.width * display.height) continue;
        if (!lowest || object->paintingsFrom_ < lowest->paintingsFrom_) lowest = object;
    }
    if (!lowest) return nullptr;
    // It ends at the outermost of the changed object's ancestors that draw through a layer or a mask, if any.
    const DisplayObject* at = lowest;
    for (const DisplayObject* above = lowest->parent(); above && above != &stage; above = above->parent()) {
        if (!drawsPlainly(*above)) at = above;
    }
    if (!splitsAt(stage, *at)) return nullptr;
    return at;
}

std::optional<StageRenderer::Underlay> StageRenderer::makeUnderlay(const Stage& stage, const DisplayObject& at,
                                                                   const std::vector<Stage::Change>& changes,
                                                                   const BitmapData& last, std::uint32_t background,
                                                                   std::optional<Underlay>& before, bool afresh) {
    const Rectangle display = last.rect();
    // Only where what lies below covers the display several times over does drawing it cost more than a copy.
    const std::size_t end = at.paintingsFrom_;
    double covered = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const Rectangle seen = paintings_[i].box.intersection(display);
        covered += seen.width * seen.height;
    }
    if (covered < UNDERLAY_COVER * display.width * display.height) return std::nullopt;
    // Nor where the small changes below it add up to a wide one, as where everything moves: the underlay would be
    // drawn again in most of it on every frame, and then copied.
    RedrawRegion below = changedBelow(changes, end);
    below.limitTo(display);
    if (below.size() > WIDE_SHARE * display.width * display.height) return std::nullopt;

    // A popup opening over a still scene leaves it on the display as it was, and a lesson's or a popup's layer that
    // changes leaves it in the underlay below that layer: the new underlay starts from whichever holds more of it,
    // and is drawn again only where that does not hold it, rather than drawn whole.
    std::optional<RedrawRegion> fromDisplay;
    if (&last == lastDisplay_ && background == lastBackground_ && fast_ == lastFast_) {
        fromDisplay = notHeldBelow(changes, lastPaintings_.size(), end, display);
    }
    std::optional<RedrawRegion> fromBefore;
    if (before && holdsTheDrawingBefore(*before, last, background)) {
        fromBefore = notHeldBelow(changes, before->held, end, display);
    }
    if (fromDisplay && fromBefore && fromDisplay->size() < fromBefore->size()) fromBefore.reset();
    if (fromBefore) fromDisplay.reset();
    const double most = MOST_OF_THE_DISPLAY * display.width * display.height;
    if (fromDisplay && fromDisplay->size() > most) fromDisplay.reset();
    if (fromBefore && fromBefore->size() > most) fromBefore.reset();
    if (!fromDisplay && !fromBefore && !afresh) return std::nullopt;

    // The pixels of the underlay before, or of the last one let go, are taken over rather than allocated again: the
    // system would clear every page of new ones on its first touch.
    if (before) letGo(std::move(before->picture));
    before.reset();
    std::optional<BitmapData> pixels = std::exchange(spare_, std::nullopt);
    if (!pixels || pixels->width() != last.width() || pixels->height() != last.height()) {
        pixels.emplace(last.width(), last.height(), false);
    }
    Underlay underlay{std::move(*pixels), &at, end, drawings_, frames_};
    const RedrawRegion* redraw = fromBefore ? &*fromBefore : fromDisplay ? &*fromDisplay : nullptr;
    if (fromDisplay) copyAreas(last, underlay.picture, {display});
    if (redraw) {
        for (const Rectangle& area : redraw->areas()) underlay.picture.fillRect(area, background);
    } else {
        underlay.picture.fillRect(underlay.picture.rect(), background);
    }
    if (!redraw || !redraw->isEmpty()) {
        Canvas canvas(underlay.picture, fast_, redraw);
        canvas.drawOnly(Canvas::Part::Before, at);
        canvas.drawContent(stage, placed_);
    }
    return underlay;
}

bool StageRenderer::updateUnderlay(const Stage& stage, const std::vector<Stage::Change>& changes,
                                   const BitmapData& display, RedrawRegion& region, std::uint32_t background) {
    Underlay& underlay = *underlay_;
    const DisplayObject* at = underlay.at.get();
    if (!at || !splitsAt(stage, *at) || !holdsTheDrawingBefore(underlay, display, background)) return false;
    // What came below the split or went from it, as a neighbour of the popup moved, is drawn again like a change.
    const Rectangle bounds = underlay.picture.rect();
    const std::size_t end = at->paintingsFrom_;
    RedrawRegion below = notHeldBelow(changes, underlay.held, end, bounds);
    // Where most of what lies below has changed, the underlay saves nothing.
    if (below.size() > MOST_OF_THE_DISPLAY * bounds.width * bounds.height) return false;
    underlay.held = end;
    underlay.drawing = drawings_;
    if (below.isEmpty()) return true;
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

bool StageRenderer::liesUnderBackdrop(const Underlay& underlay) const {
    // A split gone since the last drawing holds nothing over the underlay, which the next drawing lets go anyway.
    const DisplayObject* at = underlay.at.get();
    if (!at || at->measuredIn_ != drawings_) return false;
    const double most = MOST_OF_THE_DISPLAY * displayed_.width * displayed_.height;
    for (std::size_t i = at->paintingsFrom_; i < at->paintingsTo_; ++i) {
        const Rectangle seen = paintings_[i].box.intersection(displayed_);
        if (seen.width * seen.height > most) return true;
    }
    return false;
}

void StageRenderer::letGo(BitmapData picture) {
    spare_ = std::move(picture);
    spareSince_ = frames_;
}

bool StageRenderer::render(Stage& stage, BitmapData& display, std::uint32_t background) {
    ++frames_;
    // Once what lies over it has settled, the underlay's memory is worth more than the time it saves; but under a
    // backdrop that stays, as a lesson's dimmer over the shop, the next step changes most of the display again.
    if (underlay_ && frames_ - underlay_->lastWide > Stage::DEFAULT_FRAME_RATE * UNDERLAY_SECONDS) {
        if (!underlay_->underBackdrop) underlay_->underBackdrop = liesUnderBackdrop(*underlay_);
        if (!*underlay_->underBackdrop) {
            letGo(std::move(underlay_->picture));
            underlay_.reset();
        }
    }
    if (spare_ && frames_ - spareSince_ > Stage::DEFAULT_FRAME_RATE * SPARE_SECONDS) spare_.reset();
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
    displayed_ = display.rect();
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
    const double pixels = static_cast<double>(display.width()) * display.height();
    // A wide change elsewhere than at the underlay's split is split at. Below the split, the underlay would be drawn
    // again there on every frame, as where a popup opens under a lesson's layer; above it, what lies between the two
    // would be drawn over it on every frame, where that takes little drawing.
    bool made = false;
    if (underlay_ && !asked && region.size() > MOST_OF_THE_DISPLAY * pixels) {
        const DisplayObject* split = splitBelowWideChanges(stage, changes);
        const DisplayObject* at = underlay_->at.get();
        if (split && at && split != at && at->measuredIn_ == drawings_) {
            const bool lower = split->paintingsFrom_ < at->paintingsFrom_;
            if (std::optional<Underlay> again =
                    makeUnderlay(stage, *split, changes, display, background, underlay_, lower)) {
                underlay_ = std::move(again);
                made = true;
            }
        }
    }
    // An underlay that no longer holds what lies below its split may still hold most of what lies below another.
    std::optional<Underlay> before;
    if (underlay_ && !made && (asked || !updateUnderlay(stage, changes, display, region, background))) {
        before = std::move(underlay_);
        underlay_.reset();
    }
    const bool whole = asked || region.size() > MOST_OF_THE_DISPLAY * pixels;
    if (!underlay_ && whole && !asked) {
        if (const DisplayObject* split = splitBelowWideChanges(stage, changes)) {
            underlay_ = makeUnderlay(stage, *split, changes, display, background, before, true);
        }
    }
    if (before) letGo(std::move(before->picture));
    if (underlay_) {
        if (region.size() > WIDE_SHARE * pixels) underlay_->lastWide = frames_;
        underlay_->underBackdrop.reset();
    }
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
