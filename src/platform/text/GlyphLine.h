#pragma once

#include <pango/pango.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/Cairo.h"
#include "platform/text/TextFormat.h"

namespace rt {

/// The context that every text of the game is laid out in: Japanese, with the game's own font settings.
PangoContext* textContext();

/// Gives Pango the format of the text from `start` to `end`, in bytes.
void addFormat(PangoAttrList* attributes, const TextFormat& format, std::size_t start, std::size_t end);

/// A line of text in one font and colour after another, placed as Pango places them, without a Pango layout.
///
/// Texts that change on every frame mostly change in their figures alone: a price, a count, a clock. Shaping the
/// whole text again for each of them is most of what laying it out costs, so a line is made of kept pieces: Pango
/// splits the text into items of one font and script, kept for texts that differ only in their figures; the stretches
/// of figures come from a table of each font's figures, and the rest of each item is shaped once and kept. The glyphs,
/// their advances and the runs they are drawn in are those of Pango's own layout of the same text.
class GlyphLine {
public:
    /// A stretch of glyphs in one font and colour. Their offsets count from the start of the line.
    struct Run {
        PangoFont* font;
        PangoGlyphString* glyphs;
        Rgb color;
    };

    struct Paragraph;
    /// The runs of stretches of text in one format, with where each ends, in bytes.
    using Spans = std::vector<std::pair<TextFormat, std::size_t>>;

    /// The lines of a text that breaks only where its paragraphs end, or nothing where only Pango's layout can tell
    /// how it looks (tabs, line ends inside a paragraph, right-to-left writing, fonts that lack a figure, a glyph
    /// across two colours).
    static std::optional<std::vector<Paragraph>> compose(const std::vector<TextRun>& runs);
    /// The same made from a line of Pango's own layout, to compare the two.
    static GlyphLine of(PangoLayoutLine* line);
    /// What differs from another line, or "".
    std::string differenceFrom(const GlyphLine& other) const;

    GlyphLine(GlyphLine&& other) noexcept : runs_(std::move(other.runs_)) { other.runs_.clear(); }
    GlyphLine& operator=(GlyphLine&& other) noexcept;
    GlyphLine(const GlyphLine&) = delete;
    GlyphLine& operator=(const GlyphLine&) = delete;
    ~GlyphLine();

    const std::vector<Run>& runs() const { return runs_; }
    /// The sum of the advances, in pixels.
    double width() const;
    /// The box of the ink, in Pango's units, as Pango's layout line gives it.
    PangoRectangle ink() const;
    /// Draws the line with its start on the baseline at (x, y).
    void show(_cairo* context, double x, double y) const;

private:
    GlyphLine() = default;
    /// The line of one paragraph, without its end.
    static std::optional<GlyphLine> composeLine(const std::string& text, const Spans& spans);
    /// Takes the glyphs, which start at `x` and stand `lift` above the baseline, and moves `x` past them.
    void add(PangoFont* font, PangoGlyphString* glyphs, Rgb color, int lift, int& x);

    std::vector<Run> runs_;
};

/// A line of a text that breaks only where its paragraphs end, and where it stands in the text (without the end
/// of its paragraph), in bytes.
struct GlyphLine::Paragraph {
    std::size_t start;
    std::size_t length;
    GlyphLine glyphs;
};

}  // namespace rt
