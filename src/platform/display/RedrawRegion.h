#pragma once

#include <vector>

#include "platform/display/Geometry.h"

namespace rt {

/// The parts of the display that must be drawn again: a few boxes on whole pixels, merged where they overlap.
class RedrawRegion {
public:
    /// More boxes than this become the one box around them all.
    static constexpr std::size_t MAX_AREAS = 16;

    void add(const Rectangle& area);
    void clear() { areas_.clear(); }
    bool isEmpty() const { return areas_.empty(); }
    const std::vector<Rectangle>& areas() const { return areas_; }
    /// The pixels covered, counting an overlap of boxes twice.
    double size() const;
    bool intersects(const Rectangle& area) const;
    /// Cuts every box to `bounds`.
    void limitTo(const Rectangle& bounds);

private:
    std::vector<Rectangle> areas_;
};

}  // namespace rt
