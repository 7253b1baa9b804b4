/*
 * Records drawing calls as paths, whose segments share one fill and line style, and answers
 * questions about bounds, shape and hits from that record. The shape methods break down into
 * moveTo, lineTo and cubicCurveTo, and the segments go through append. Style setters just mark the
 * style as changed; the next append opens a new path with it. Lines and curves are measured by
 * include before append, because append moves pen_ away from their start.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/display/DisplayObject.h"
#include "platform/render/Canvas.h"

namespace rt {
namespace {

using Kind = Graphics::Segment::Kind;

/// How far along its tangents the control points of a quarter circle lie.
constexpr double KAPPA = 0.5522847498307936;
// Steps per curve when its bounds are measured; 16 steps visit 17 points, both ends included.
constexpr int CURVE_SAMPLES = 16;

}  // namespace

void Graphics::clear() {
    paths_.clear();
    style_ = {};
    // append writes to the last path, and there is none now, so the next segment has to open one.
    styleChanged_ = true;
    pen_ = {};
    bounds_.reset();
    raster_.reset();
    contentKey_ = 0;
    copy_.reset();
    owner_.invalidate();
}

void Graphics::releaseDrawing() {
    raster_.reset();
    Canvas::releaseCopies(*this);
}

void Graphics::beginFill(Rgb color, double alpha) {
    style_.fill = Paint{color, alpha};
    styleChanged_ = true;
}

void Graphics::beginGradientFill(Gradient gradient) {
    style_.fill = Paint{.gradient = std::move(gradient)};
    styleChanged_ = true;
}

void Graphics::endFill() {
    style_.fill.reset();
    styleChanged_ = true;
}

void Graphics::lineStyle(double thickness, Rgb color, double alpha) {
    style_.stroke = thickness > 0 ? std::optional(Paint{color, alpha}) : std::nullopt;
    // Kept at 0 or above because include widens the bounds by half of it; a negative value would
    // turn that box inside out.
    style_.thickness = std::max(thickness, 0.0);
    styleChanged_ = true;
}

void Graphics::moveTo(double x, double y) {
    append({Kind::Move, {x, y}});
}

void Graphics::lineTo(double x, double y) {
    // moveTo leaves the bounds alone, so the start of a line is counted here, once something is
    // drawn from it.
    include(pen_);
    include({x, y});
    append({Kind::Line, {x, y}});
}

void Graphics::curveTo(double controlX, double controlY, double x, double y) {
    const Point control{controlX, controlY};
    const Point to{x, y};
    // A quadratic curve equals the cubic whose control points lie two thirds of the way from
    // either end to the single control point. From 0 to 6 with control 3 they are 2 and 4.
    cubicCurveTo(pen_ + (control - pen_) * (2.0 / 3), to + (control - to) * (2.0 / 3), to);
}

void Graphics::cubicCurveTo(Point control1, Point control2, Point to) {
    for (int sample = 0; sample <= CURVE_SAMPLES; ++sample) {
        const double t = static_cast<double>(sample) / CURVE_SAMPLES;
        const double s = 1 - t;
        include(pen_ * (s * s * s) + control1 * (3 * s * s * t) + control2 * (3 * s * t * t) + to * (t * t * t));
    }
    append({Kind::Cubic, to, control1, control2});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    const Point corners[] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    drawPolygon(corners);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double radius) {
    // Capped at half the shorter side so that corners cannot overlap: a 100 by 20 box with radius
    // 30 gets 10.
    const double fitting = std::min({radius, width / 2, height / 2});
    drawRounded({x, y, width, height}, fitting, fitting);
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    drawRounded({x, y, width, height}, width / 2, height / 2);
}

void Graphics::drawPolygon(std::span<const Point> points) {
    if (points.empty()) return;
    moveTo(points[0].x, points[0].y);
    for (const Point& point : points.subspan(1)) lineTo(point.x, point.y);
    append({Kind::Close, points[0]});
}

void Graphics::drawRounded(const Rectangle& box, double radiusX, double radiusY) {
    // Draws the straight edge up to a corner and then the quarter ellipse round it. `before` and
    // `after` lead from the corner to the arc's start and end. The control points lie at 1 − KAPPA
    // of these offsets, so a radius of 10 puts them about 4.5 from the corner.
    const auto turn = [this](Point corner, Point before, Point after) {
        const Point from = corner + before;
        lineTo(from.x, from.y);
        cubicCurveTo(corner + before * (1 - KAPPA), corner + after * (1 - KAPPA), corner + after);
    };
    moveTo(box.x + radiusX, box.y);
    turn({box.right(), box.y}, {-radiusX, 0}, {0, radiusY});
    turn({box.right(), box.bottom()}, {0, -radiusY}, {-radiusX, 0});
    turn({box.x, box.bottom()}, {radiusX, 0}, {0, -radiusY});
    turn({box.x, box.y}, {0, radiusY}, {radiusX, 0});
    // The last turn ended where the outline began, so pen_ is the starting point here.
    append({Kind::Close, pen_});
}

void Graphics::append(const Segment& segment) {
    if (std::exchange(styleChanged_, false)) {
        paths_.push_back(style_);
        // Segments are read from the start of their own path, so a line that follows a style
        // change needs a move to where the pen already stands.
        if (segment.kind != Kind::Move) paths_.back().segments.push_back({Kind::Move, pen_});
    }
    paths_.back().segments.push_back(segment);
    pen_ = segment.to;
    // Whatever was derived from the old outlines is stale from here on, including the canvas's
    // stored drawing, key and copy.
    raster_.reset();
    contentKey_ = 0;
    copy_.reset();
    owner_.invalidate();
}

void Graphics::include(Point point) {
    const double reach = style_.thickness / 2;
    const Rectangle dot = Rectangle{point.x, point.y, 0, 0}.inflated(reach, reach);
    // The first dot seeds the box; starting from a default box would pull in the origin. united
    // would not do, as it ignores the empty dot of a drawing without lines.
    const Rectangle before = bounds_.value_or(dot);
    bounds_ = Rectangle::fromEdges(std::min(before.x, dot.x), std::min(before.y, dot.y),
                                   std::max(before.right(), dot.right()), std::max(before.bottom(), dot.bottom()));
}

Rectangle Graphics::boundsUnder(const Matrix& transform) const {
    return transform.apply(bounds_.value_or(Rectangle{}));
}

bool Graphics::isRectilinear() const {
    const auto level = [](Point from, Point to) { return from.x == to.x || from.y == to.y; };
    return std::ranges::all_of(paths_, [&](const Path& path) {
        // A fill closes each outline back to where it began.
        Point start;
        Point last;
        for (const Segment& segment : path.segments) {
            if (segment.kind == Segment::Kind::Cubic) return false;
            if (segment.kind == Segment::Kind::Move) {
                // A move ends the outline before it, so that one's closing line is tested first.
                // Both points begin at the origin, which lets the first move pass.
                if (!level(last, start)) return false;
                start = segment.to;
            } else if (!level(last, segment.to)) {
                return false;
            }
            last = segment.to;
        }
        return level(last, start);
    });
}

bool Graphics::mayReach(const Matrix& transform, const Rectangle& area) const {
    // Each piece of an outline lies within the box around its ends and control points.
    const double scale = std::max(std::hypot(transform.a, transform.b), std::hypot(transform.c, transform.d));
    return std::ranges::any_of(paths_, [&](const Path& path) {
        // Half the line width on the display plus a margin of 1: thickness 4 at scale 2 reaches 5.
        // The margin also gives a level or upright line a box with an area, since intersects is
        // false for an empty one.
        const double reach = path.thickness * scale / 2 + 1;
        const auto reaches = [&](std::initializer_list<Point> points) {
            double left = INFINITY;
            double top = INFINITY;
            double right = -INFINITY;
            double bottom = -INFINITY;
            for (const Point& point : points) {
                const Point on = transform.apply(point);
                left = std::min(left, on.x);
                top = std::min(top, on.y);
                right = std::max(right, on.x);
                bottom = std::max(bottom, on.y);
            }
            return Rectangle::fromEdges(left - reach, top - reach, right + reach, bottom + reach).intersects(area);
        };
        Point start;
        Point last;
        for (const Segment& segment : path.segments) {
            if (segment.kind == Segment::Kind::Move) {
                // The closing line of the outline that ends here counts as well, and the return
                // below does the same for the last one.
                if (reaches({last, start})) return true;
                start = segment.to;
            } else if (segment.kind == Segment::Kind::Cubic
                           ? reaches({last, segment.control1, segment.control2, segment.to})
                           : reaches({last, segment.to})) {
                return true;
            }
            last = segment.to;
        }
        return reaches({last, start});
    });
}

bool Graphics::covers(Point point) const {
    // The box is a cheap first test that spares most misses the walk over the paths; without
    // bounds nothing has been drawn that could be hit.
    return bounds_ && bounds_->contains(point) &&
           std::ranges::any_of(paths_, [&](const Path& path) { return Canvas::pathCovers(path, point); });
}

}  // namespace rt
