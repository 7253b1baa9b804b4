#pragma once

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Cairo.h"
#include "platform/text/TextFormat.h"

namespace rt {

class Canvas;

/// Text broken into lines. Pango shapes and wraps it; the line heights are ours, so that they follow from the
/// sizes alone whatever font serves a character.
class TextLayout {
public:
    TextLayout(const std::vector<TextRun>& runs, std::optional<double> wrapWidth, double leading);

    double width() const { return width_; }
    double height() const { return height_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }

    /// Draws the text into a box that keeps `gutter` free on each side. The box must be the same at every call.
    void paint(Canvas& canvas, const Rectangle& box, double gutter);

private:
    struct Line {
        PangoLayoutLine* glyphs;
        double width;
        double baseline;
        TextAlign align;
    };

    void rasterise(const Rectangle& box, double gutter);

    std::unique_ptr<PangoLayout, cairo::Destroy<g_object_unref>> layout_;
    std::vector<Line> lines_;
    double width_ = 0;
    double height_ = 0;

    // Glyphs are slow to draw, so the text is kept as a picture.
    std::optional<BitmapData> picture_;
    Point pictureOrigin_;
    double pictureScale_ = 0;
};

}  // namespace rt
