/*
 * Keeps a short list of pixel-aligned boxes to draw again. A new box swallows those it meets, and
 * a list grown past its limit collapses into a single box.
 */
#include "platform/display/RedrawRegion.h"

#include <algorithm>
#include <cmath>

namespace rt {

void RedrawRegion::add(const Rectangle& area) {
    if (area.isEmpty() || !std::isfinite(area.width) || !std::isfinite(area.height)) return;
    // Edges are rounded outwards: a span from 10.2 to 20.5 becomes 10 to 21, so that no partly
    // touched pixel is left out.
    Rectangle merged =
        Rectangle::fromEdges(std::floor(area.x), std::floor(area.y), std::ceil(area.right()), std::ceil(area.bottom()));
    // Each merge can reach boxes that the smaller one missed.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto box = areas_.begin(); box != areas_.end(); ++box) {
            if (!box->intersects(merged)) continue;
            merged = merged.united(*box);
            // Erasing invalidates the iterator, so the scan starts again with the larger box.
            areas_.erase(box);
            grew = true;
            break;
        }
    }
    areas_.push_back(merged);
    if (areas_.size() > MAX_AREAS) {
        Rectangle all;
        for (const Rectangle& box : areas_) all = all.united(box);
        areas_ = {all};
    }
}

double RedrawRegion::size() const {
    double pixels = 0;
    for (const Rectangle& box : areas_) pixels += box.width * box.height;
    return pixels;
}

bool RedrawRegion::intersects(const Rectangle& area) const {
    return std::ranges::any_of(areas_, [&](const Rectangle& box) { return box.intersects(area); });
}

void RedrawRegion::limitTo(const Rectangle& bounds) {
    for (Rectangle& box : areas_) box = box.intersection(bounds);
    std::erase_if(areas_, [](const Rectangle& box) { return box.isEmpty(); });
}

}  // namespace rt
