/*
 * Value types for points, upright boxes and affine mappings, whose operations return new values
 * and leave their operands alone. Boxes include their left and top edges but not the right and
 * bottom ones, and a box without a positive width and height is empty. Matrices chain in reading
 * order through then, and inverted leads a point back.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    double dot(Point other) const { return x * other.x + y * other.y; }
    double length() const { return std::hypot(x, y); }
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static Rectangle fromEdges(double left, double top, double right, double bottom) {
        return {left, top, right - left, bottom - top};
    }

    bool operator==(const Rectangle&) const = default;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    // Written as a negation so that a NaN side counts as empty too.
    bool isEmpty() const { return !(width > 0 && height > 0); }
    // Half-open, so two boxes side by side do not both claim their shared edge: a box from 0 to 10
    // contains 0 but not 10.
    bool contains(Point point) const { return point.x >= x && point.x < right() && point.y >= y && point.y < bottom(); }
    bool intersects(const Rectangle& other) const { return !intersection(other).isEmpty(); }

    Rectangle intersection(const Rectangle& other) const {
        const Rectangle common = fromEdges(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                                           std::min(bottom(), other.bottom()));
        // Boxes that are apart or merely touch would leave zero or negative sides here; they all
        // give the same default box instead.
        return common.isEmpty() ? Rectangle{} : common;
    }
    /// The smallest rectangle around both; an empty one does not count.
    Rectangle united(const Rectangle& other) const {
        // When both are empty this one is kept, position included.
        if (other.isEmpty()) return *this;
        if (isEmpty()) return other;
        return fromEdges(std::min(x, other.x), std::min(y, other.y), std::max(right(), other.right()),
                         std::max(bottom(), other.bottom()));
    }
    Rectangle inflated(double dx, double dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    /// Clockwise on screen.
    static Matrix rotation(double degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
    }

    /// This mapping followed by `next`.
    Matrix then(const Matrix& next) const {
        // The offset is a point and passes through the whole of `next`, while a to d are only
        // multiplied. So translation(10, 0).then(scaling(2, 2)) moves the origin to x = 20, and
        // the reverse order to x = 10.
        const Point origin = next.apply(Point{tx, ty});
        return {a * next.a + b * next.c,
                a * next.b + b * next.d,
                c * next.a + d * next.c,
                c * next.b + d * next.d,
                origin.x,
                origin.y};
    }
    double determinant() const { return a * d - b * c; }
    // Adding tx and ty extends the finite check to the offsets, as an infinity or NaN in either
    // spoils the sum.
    bool isInvertible() const { return std::isfinite(determinant() + tx + ty) && std::abs(determinant()) > 1e-12; }
    /// A matrix that cannot be inverted gives one that maps everything to the origin.
    Matrix inverted() const {
        if (!isInvertible()) return scaling(0, 0);
        const double det = determinant();
        // The new offset undoes the old one after the inverse scale: scale 2 with tx 10 gives
        // scale 0.5 with tx −5, which takes 10 back to 0.
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    Point apply(Point point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    /// The upright box around the mapped rectangle.
    Rectangle apply(const Rectangle& box) const {
        const Point corner = apply(Point{box.x, box.y});
        const Point across{a * box.width, b * box.width};
        const Point down{c * box.height, d * box.height};
        // Only negative edge vectors push the left or top edge outwards. A 10 by 4 box at the
        // origin turned by 90 degrees has across (0, 10) and down (−4, 0), which gives x −4, y 0,
        // width 4 and height 10.
        return {corner.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
                corner.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
                std::abs(across.y) + std::abs(down.y)};
    }
};

}  // namespace rt
