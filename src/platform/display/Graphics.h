#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/display/Effects.h"
#include "platform/display/Geometry.h"

namespace rt {

class BitmapData;
class DisplayObject;
struct DrawnCopy;

struct GradientStop {
    double offset;  ///< 0..1
    Rgb color;
    double alpha = 1;

    bool operator==(const GradientStop&) const = default;
};

/// A linear gradient runs from `from` to `to`; a radial one from its centre `from` out to the circle through `to`.
struct Gradient {
    bool radial = false;
    Point from;
    Point to;
    std::vector<GradientStop> stops;
};

/// The vector drawing of a shape or sprite. Outlines within one fill that overlap cut holes into each other.
class Graphics {
public:
    struct Paint {
        Rgb color = 0;
        double alpha = 1;
        std::optional<Gradient> gradient;
    };
    struct Segment {
        enum class Kind { Move, Line, Cubic, Close } kind;
        Point to;
        Point control1;
        Point control2;
    };
    /// Outlines that share one fill and one line style.
    struct Path {
        std::optional<Paint> fill;
        std::optional<Paint> stroke;
        double thickness = 0;
        std::vector<Segment> segments;
    };

    explicit Graphics(DisplayObject& owner) : owner_(owner) {}

    /// Drops the drawing, the fill and the line style.
    void clear();
    void beginFill(Rgb color, double alpha = 1);
    void beginGradientFill(Gradient gradient);
    void endFill();
    /// A thickness of 0 switches lines off.
    void lineStyle(double thickness = 0, Rgb color = 0, double alpha = 1);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double x, double y);
    void cubicCurveTo(Point control1, Point control2, Point to);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double radius);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void drawPolygon(std::span<const Point> points);

    const std::vector<Path>& paths() const { return paths_; }
    Rectangle boundsUnder(const Matrix& transform) const;
    /// Whether every outline is made of level and upright lines only.
    bool isRectilinear() const;
    /// Whether an outline or a line, mapped through `transform`, may pass through `area` (a box on the display).
    bool mayReach(const Matrix& transform, const Rectangle& area) const;
    bool covers(Point point) const;
    /// Lets go of the stored drawing of the gradients and of the copies; the canvas makes them again when it draws them
    /// next.
    void releaseDrawing();

private:
    friend class Canvas;

    void drawRounded(const Rectangle& box, double radiusX, double radiusY);
    void append(const Segment& segment);
    void include(Point point);

    DisplayObject& owner_;
    std::vector<Path> paths_;
    Path style_;
    bool styleChanged_ = true;
    Point pen_;
    std::optional<Rectangle> bounds_;
    mutable std::shared_ptr<BitmapData> raster_;  ///< gradients are slow to draw, so the canvas keeps them here
    mutable std::uint64_t contentKey_ = 0;        ///< what the paths hash to, for the canvas; 0 until it asks
    mutable std::shared_ptr<DrawnCopy> copy_;     ///< how the canvas last saw it drawn, and its copy to draw from
};

}  // namespace rt
