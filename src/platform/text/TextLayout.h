#pragma once

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Cairo.h"
#include "platform/text/GlyphLine.h"
#include "platform/text/TextFormat.h"

namespace rt {

class Canvas;

/// Text broken into lines. Pango shapes and wraps it; the line heights are ours, so that they follow from the
/// sizes alone whatever font serves a character.
class TextLayout {
public:
    /// A restless layout replaces one that changed soon after it was drawn, and will likely change again soon.
    TextLayout(const std::vector<TextRun>& runs, std::optional<double> wrapWidth, double leading,
               bool restless = false);
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    ~TextLayout();

    /// Looks up the fonts that text in this format needs, once, so that the first layout in it finds them ready:
    /// Pango's lists of the fonts that serve a face at a size are slow to make.
    static void warmUp(const TextFormat& format);

    double width() const { return width_; }
    double height() const { return height_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    /// What each line shows, without its line end.
    std::vector<std::string> lineTexts() const;
    /// The box around the ink of the glyphs, where paint() puts them in `box`, before the box cuts them.
    Rectangle inkedIn(const Rectangle& box, double gutter) const;

    /// Draws the text into a box that keeps `gutter` free on each side. The box must be the same at every call.
    void paint(Canvas& canvas, const Rectangle& box, double gutter);
    /// Makes the picture that the first paint at the canvas's scale would make of steady text, and draws nothing.
    void prepare(const Canvas& canvas, const Rectangle& box, double gutter);
    /// Text drawn this often in a row at one scale is kept as a picture. Restless text is drawn glyph by glyph until
    /// then, which costs less than a picture made for one frame; other text is kept as a picture at once.
    static constexpr int STEADY_PAINTS = 3;
    /// Lets go of the picture of steady text, which the next paint makes again alike. Restless text keeps its
    /// picture, as it would draw its glyphs straight until it is steady again.
    void releasePicture();
    /// What the pictures of all texts take, for the reports of where memory goes.
    static std::size_t pictureBytes() { return pictureBytes_; }
    /// Whether the layout that replaces this one will be restless.
    bool leavesRestless() const { return lastScale_ == 0 ? restless_ : steadyPaints_ < STEADY_PAINTS; }

private:
    struct Line {
        PangoLayoutLine* glyphs;  ///< none where the line is composed
        std::size_t start;        ///< in the text, in bytes
        std::size_t length;
        double width;
        double baseline = 0;
        TextAlign align = TextAlign::Left;
    };

    void dropPicture();

    /// The scale of the picture for text drawn at that scale.
    static double pictureScaleAt(double canvasScale);
    void rasterise(const Rectangle& box, double gutter);
    double leftOf(const Line& line, const Rectangle& box, double gutter) const;
    void show(_cairo* context, const Rectangle& box, double gutter, Point origin) const;

    std::string text_;
    std::unique_ptr<PangoLayout, cairo::Destroy<g_object_unref>> layout_;
    std::vector<GlyphLine::Paragraph> composed_;  ///< the lines, where they are composed in place of a layout
    std::vector<Line> lines_;
    double width_ = 0;
    double height_ = 0;

    // Glyphs are slow to draw, so steady text is kept as a picture.
    std::optional<BitmapData> picture_;
    Point pictureOrigin_;
    double pictureScale_ = 0;
    bool restless_;
    bool restlessScale_ = false;
    double lastScale_ = 0;
    int steadyPaints_ = 0;

    static inline std::size_t pictureBytes_ = 0;
};

}  // namespace rt
