/*
 * Folds a page by reflecting its pick point across a straight crease, and shows the resting and
 * the turned part through two polygon masks. The pick point is fixed first by setOrigin; a flip
 * then derives a crease, holds it back for the constraint points, cuts the outline along it and
 * poses the back face. Polygons stay in page coordinates until showParts mirrors the turned one.
 */
#include "media/FolvaneBase.h"

using rt::Point;

namespace {

/// Rounding must not move a crossing off a corner.
constexpr double CORNER_TOLERANCE = 1e-9;

Point turned90(Point vector) {
    return {-vector.y, vector.x};
}

Point unit(Point vector) {
    return {vector.x / vector.length(), vector.y / vector.length()};
}

struct Crossing {
    Point point;
    double t;     ///< how far along the line
    bool inside;  ///< strictly between the ends of the edge
};

/// Where the line through `source` meets the line of the edge from `from` to `to`.
std::optional<Crossing> findCrossing(Point source, Point direction, Point from, Point to) {
    const Point normal = unit(turned90(to - from));
    Crossing crossing{source, 0, false};
    if (const double gap = (from - source).dot(normal); gap != 0) {
        crossing.t = gap / direction.dot(normal);
        // A line parallel to the edge divides by zero, and the infinite t means no crossing.
        if (!std::isfinite(crossing.t)) return std::nullopt;
        crossing.point = source + direction * crossing.t;
    }
    // Snapping lets setOrigin compare corners exactly and makes the product below exactly 0 there,
    // so a corner is not inside.
    for (const Point corner : {from, to}) {
        if ((crossing.point - corner).length() < CORNER_TOLERANCE) crossing.point = corner;
    }
    crossing.inside = (crossing.point - from).dot(crossing.point - to) < 0;
    return crossing;
}

double areaOf(const FolvaneBase::Polygon& polygon) {
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        twice += turned90(polygon[i]).dot(polygon[(i + 1) % polygon.size()]);
    return std::abs(twice) / 2;
}

std::array<Point, 5> outline(double width, double height) {
    return {{{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}}};
}

}  // namespace

FolvaneBase::Face::Face(rt::Sprite& leaf, const char* name)
    : container(leaf.addNew<rt::Sprite>()),
      content(container.addNew<rt::Sprite>()),
      mask(container.addNew<rt::Shape>()) {
    container.name = name;
    content.setMask(rt::shared(mask));
}

void FolvaneBase::Face::show(const Polygon& part) {
    container.setVisible(!part.empty());
    mask.graphics.clear();
    if (part.empty()) return;
    mask.graphics.beginFill(0);
    mask.graphics.drawPolygon(part);
}

FolvaneBase::FolvaneBase(double width, double height)
    : pageWidth(width),
      pageHeight(height),
      faceVertices_(outline(std::trunc(width), std::trunc(height))),
      front_(*this, "containerFSP"),
      back_(*this, "containerBSP") {
    showParts(wholePage(), {});
}

bool FolvaneBase::setOrigin(double originX, double originY, double pickX, double pickY) {
    pickOrderPoint_ = {pickX, pickY};
    const Point ray = unit(Point{originX, originY} - pickOrderPoint_);
    std::optional<Crossing> nearest;
    for (std::size_t edge = 0; edge + 1 < faceVertices_.size(); ++edge) {
        const auto crossing = findCrossing(pickOrderPoint_, ray, faceVertices_[edge], faceVertices_[edge + 1]);
        if (!crossing) continue;
        // A corner counts in either direction, but only as the start of an edge. On a 100 x 100
        // page the ray from (16, 84) towards (0, 100) finds (0, 100) at t 22.6 and (100, 0) at t
        // -118.8; the shorter distance wins.
        const bool candidate = (crossing->inside && crossing->t > 0) || crossing->point == faceVertices_[edge];
        if (candidate && (!nearest || std::abs(crossing->t) < std::abs(nearest->t))) nearest = crossing;
    }
    if (!nearest) return false;

    orderPoint_ = pickPoint_ = nearest->point;
    // The back face turns about the point behind the pick point.
    back_.content.setPosition(pickPoint_.x - pageWidth, -pickPoint_.y);
    // The mask must shift with the content. Mirrored, the pick point is (pageWidth - x, y), and
    // this offset brings it to the container's origin, which flip places at the landing point.
    back_.mask.setPosition(back_.content.x(), back_.content.y());
    vertMaskFSP_.clear();
    vertMaskBSP_.clear();
    return true;
}

void FolvaneBase::flip(double x, double y) {
    distPoint_ = orderPoint_ = {x, y};
    vertMaskFSP_.clear();
    vertMaskBSP_.clear();
    if (orderPoint_ == pickPoint_) return showParts(wholePage(), {});

    // With the pick point at (0, 100) and the flip point at (40, 100), the crease stands at x 20.
    // A constraint point at x 10 is then 10 deep, so the crease moves back to x 10 and the pick
    // point lands at x 20.
    Crease crease{(pickPoint_ + orderPoint_) * 0.5, unit(orderPoint_ - pickPoint_)};
    holdBack(crease);
    distPoint_ = crease.center * 2 - pickPoint_;
    if (split(crease)) {
        showParts(vertMaskFSP_, vertMaskBSP_);
    } else if (constrainFlag_) {
        showParts(wholePage(), {});
    } else {
        showParts({}, wholePage());
    }

    const Point along = turned90(crease.pull);
    const double creaseDegrees = std::atan2(along.y, along.x) * 180 / std::numbers::pi;
    back_.container.setPosition(distPoint_.x, distPoint_.y);
    // The content is already mirrored, so a rotation completes the reflection. An upright crease
    // has 90 degrees: 2 * 90 + 180 is 360, which becomes 0.
    back_.container.setRotation(std::remainder(2 * creaseDegrees + 180, 360));
}

/// Moves the crease back, parallel to itself, until no constraint point is turned.
void FolvaneBase::holdBack(Crease& crease) {
    const Point* deepest = nullptr;
    double depth = 0;
    for (const Point& point : constrain_) {
        if (const double own = crease.depthOf(point); own > 0 && own >= depth) {
            deepest = &point;
            depth = own;
        }
    }
    if (!deepest) return;

    // Every depth shrinks by the same amount, so the deepest point ends up on the crease and no
    // other is left on the turned side.
    crease.center = crease.center - crease.pull * depth;
    Point inward = turned90(*deepest - crease.center);
    if (inward.dot(Point{pageWidth / 2, pageHeight / 2} - crease.center) < 0) inward = inward * -1;
    constrainFlag_ = inward.dot(orderPoint_ - crease.center) > 0;
}

/// Cuts the outline into the two polygons. False when the crease does not cross two edges.
bool FolvaneBase::split(const Crease& crease) {
    int creasePoints = 0;
    for (std::size_t edge = 0; edge + 1 < faceVertices_.size(); ++edge) {
        const Point corner = faceVertices_[edge];
        (crease.depthOf(corner) > 0 ? vertMaskBSP_ : vertMaskFSP_).push_back(corner);
        const auto crossing = findCrossing(crease.center, turned90(crease.pull), corner, faceVertices_[edge + 1]);
        if (!crossing || !crossing->inside) continue;
        vertMaskFSP_.push_back(crossing->point);
        vertMaskBSP_.push_back(crossing->point);
        ++creasePoints;
    }
    // Crossings at corners are not counted, so a crease through a corner fails here and the page
    // is shown whole. Constraint points therefore belong just inside the outline.
    if (creasePoints >= 2) return true;
    vertMaskFSP_.clear();
    vertMaskBSP_.clear();
    return false;
}

void FolvaneBase::showParts(const Polygon& resting, Polygon turned) {
    openArea_ = areaOf(turned);
    // The polygon is a copy, so mirroring it leaves vertMaskBSP_ in page coordinates.
    for (Point& vertex : turned) vertex.x = pageWidth - vertex.x;
    front_.show(resting);
    back_.show(turned);
}
