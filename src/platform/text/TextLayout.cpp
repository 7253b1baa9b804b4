#include "platform/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <set>
#include <tuple>

#include "platform/render/Canvas.h"
#include "platform/text/GlyphLine.h"
#include "platform/text/LineBreak.h"
#include "platform/text/Phrases.h"
#include "platform/text/Utf8.h"

#ifdef __SANITIZE_ADDRESS__
/// Fontconfig links its font lists by offsets, which the leak checker cannot follow and so takes for leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace rt {
namespace {

// As shares of the font size.
constexpr double LINE_HEIGHT = 1.25;
constexpr double ASCENT = 1.0;

constexpr double MAX_RASTER_SCALE = 4;

/// Joins two characters so that no line breaks between them. Pango keeps to the common line breaking rules, which
/// break Japanese between any two characters and let a line start with a small kana or the long vowel mark; this
/// joins the characters of a phrase, those marks, the rest of the closing marks and the opening brackets, and the
/// characters of a quote that fits on a line.
constexpr std::u32string_view WORD_JOINER = U"\u2060";
const std::string WORD_JOINER_UTF8 = utf8::encode(WORD_JOINER);

/// A quote of that many characters at that size fits on a line of that width.
bool fitsOnALine(std::size_t characters, double size, const std::optional<double>& wrapWidth) {
    return wrapWidth && static_cast<double>(characters) * size <= *wrapWidth;
}

bool isLineEnd(char32_t code) {
    return code == U'\n' || code == U'\r';
}

/// A run of marks this long or shorter holds to its neighbour even where its phrase breaks inside; a longer one is
/// broken where it stands.
constexpr std::size_t HELD_MARKS = 3;

/// Ends a line where the text does not, to keep a last line from being left with a word.
const std::string LINE_SEPARATOR_UTF8 = utf8::encode(U'\u2028');

struct Joined {
    std::string text;
    std::vector<std::size_t> runEnds;  ///< where each run ends in the text
    /// The stretches, in bytes, where no line breaks at all, not even inside a phrase too long for a line: a closing
    /// mark with the character before it, an opening bracket with the one after.
    std::vector<std::pair<std::size_t, std::size_t>> held;
    std::u32string codes;                 ///< the characters of the runs
    std::vector<std::size_t> codeStarts;  ///< where each of them starts in the text
    std::vector<bool> breakable;          ///< whether a line may break before each
};

/// The text of the runs, joined where no line may break, broken before the characters `forced`, and where each run
/// ends in it.
Joined joinedText(const std::vector<TextRun>& runs, const std::optional<double>& wrapWidth,
                  const std::vector<std::size_t>& forced = {}) {
    Joined joinedText;
    // Unwrapped text breaks at its line ends only: nothing to join.
    if (!wrapWidth) {
        for (const TextRun& run : runs) joinedText.runEnds.push_back((joinedText.text += run.text).size());
        return joinedText;
    }
    std::u32string& codes = joinedText.codes;
    std::vector<std::size_t> runOf;
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::u32string decoded = utf8::decode(runs[run].text);
        codes += decoded;
        runOf.insert(runOf.end(), decoded.size(), run);
    }
    const std::vector<bool>& phraseStarts = phrases::starts(codes);
    std::vector<bool> joined(codes.size() + 1, false);
    std::vector<bool> held(codes.size() + 1, false);
    std::size_t closing = 0;
    std::size_t opening = 0;
    for (std::size_t at = 1; at < codes.size(); ++at) {
        closing = linebreak::endsLine(codes[at]) ? closing + 1 : 0;
        opening = linebreak::opensLine(codes[at - 1]) ? opening + 1 : 0;
        held[at] = (closing > 0 && closing <= HELD_MARKS) || (opening > 0 && opening <= HELD_MARKS);
        joined[at] = !phraseStarts[at] || closing > 0 || opening > 0;
    }
    for (std::size_t open = 0; open < codes.size(); ++open) {
        const char32_t close = codes[open] == U'「' ? U'」' : codes[open] == U'『' ? U'』' : 0;
        if (close == 0) continue;
        std::size_t end = open + 1;
        while (end < codes.size() && codes[end] != close && !isLineEnd(codes[end])) ++end;
        if (end == codes.size() || codes[end] != close) continue;
        double size = 0;
        for (std::size_t at = open; at <= end; ++at) size = std::max(size, runs[runOf[at]].format.size);
        if (!fitsOnALine(end - open + 1, size, wrapWidth)) continue;
        for (std::size_t at = open + 1; at <= end; ++at) joined[at] = true;
    }

    std::string& text = joinedText.text;
    joinedText.runEnds.assign(runs.size(), 0);
    joinedText.breakable.assign(codes.size(), false);
    std::size_t before = 0;
    for (std::size_t at = 0; at < codes.size(); ++at) {
        const bool lineEnd = isLineEnd(codes[at]) || (at > 0 && isLineEnd(codes[at - 1]));
        joinedText.breakable[at] = at > 0 && !joined[at] && !lineEnd;
        if (std::ranges::find(forced, at) != forced.end()) {
            text += LINE_SEPARATOR_UTF8;
        } else if (joined[at] && !lineEnd) {
            text += WORD_JOINER_UTF8;
        }
        const std::size_t start = text.size();
        joinedText.codeStarts.push_back(start);
        text += utf8::encode(codes[at]);
        if (held[at] && !lineEnd) joinedText.held.emplace_back(before, text.size());
        before = start;
        joinedText.runEnds[runOf[at]] = text.size();
    }
    auto& runEnds = joinedText.runEnds;
    for (std::size_t run = 1; run < runs.size(); ++run) runEnds[run] = std::max(runEnds[run], runEnds[run - 1]);
    return joinedText;
}

/// The lines that Pango broke where the text joins them, because the joined stretch was too long for a line.
int brokenJoins(PangoLayout* layout, const std::string& text) {
    int broken = 0;
    for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
        const auto start = static_cast<std::size_t>(static_cast<PangoLayoutLine*>(item->data)->start_index);
        if (start == 0 || start >= text.size()) continue;
        if (text.compare(start, WORD_JOINER_UTF8.size(), WORD_JOINER_UTF8) == 0 ||
            (start >= WORD_JOINER_UTF8.size() &&
             text.compare(start - WORD_JOINER_UTF8.size(), WORD_JOINER_UTF8.size(), WORD_JOINER_UTF8) == 0)) {
            ++broken;
        }
    }
    return broken;
}

/// Narrows a centred text that wraps to the least width that keeps its count of lines, so that its last line is
/// not left with a word or two. It breaks between phrases as before: a phrase too long for the full width may still
/// break inside, but no other.
void balance(PangoLayout* layout, const std::string& text, double wrapWidth) {
    const int lines = pango_layout_get_line_count(layout);
    if (lines < 2) return;
    const int broken = brokenJoins(layout, text);
    constexpr int STEPS = 8;
    double fits = wrapWidth;
    double tooNarrow = wrapWidth / 2;
    for (int step = 0; step < STEPS; ++step) {
        const double width = (fits + tooNarrow) / 2;
        pango_layout_set_width(layout, pango_units_from_double(width));
        const bool same = pango_layout_get_line_count(layout) == lines && brokenJoins(layout, text) <= broken;
        (same ? fits : tooNarrow) = width;
    }
    pango_layout_set_width(layout, pango_units_from_double(std::ceil(fits)));
}

/// Where lines must break so that no paragraph ends on a line of a character or two and its full stop, where the
/// line before has a break to give: before the last phrase of that line, which goes down.
std::vector<std::size_t> widowBreaks(PangoLayout* layout, const Joined& joined) {
    struct Span {
        std::size_t first;  ///< characters
        std::size_t end;
        bool paragraphStart;
    };
    const auto codeAt = [&](std::size_t byte) {
        return static_cast<std::size_t>(std::ranges::lower_bound(joined.codeStarts, byte) - joined.codeStarts.begin());
    };
    std::vector<Span> lines;
    for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
        const auto* line = static_cast<PangoLayoutLine*>(item->data);
        const auto start = static_cast<std::size_t>(line->start_index);
        lines.push_back(
            {codeAt(start), codeAt(start + static_cast<std::size_t>(line->length)), line->is_paragraph_start != 0});
    }
    std::vector<std::size_t> forced;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        if (lines[line].paragraphStart || (line + 1 < lines.size() && !lines[line + 1].paragraphStart)) continue;
        std::size_t end = lines[line].end;
        while (end > lines[line].first && isLineEnd(joined.codes[end - 1])) --end;
        constexpr std::size_t LONE = 3;
        if (end == lines[line].first || end - lines[line].first > LONE || joined.codes[end - 1] != U'。') continue;
        for (std::size_t at = lines[line].first - 1; at > lines[line - 1].first; --at) {
            if (joined.breakable[at]) {
                forced.push_back(at);
                break;
            }
        }
    }
    return forced;
}

}  // namespace

void TextLayout::warmUp(const TextFormat& format) {
    static std::set<std::tuple<std::string, double, bool>> warm;
    // Kana, a kanji, letters and a figure: what the game's texts are made of.
    if (warm.emplace(format.face, format.size, format.bold).second) TextLayout({{"あア亜Aa0", format}}, {}, 0);
}

TextLayout::TextLayout(const std::vector<TextRun>& runs, std::optional<double> wrapWidth, double leading, bool restless)
    : restless_(restless) {
    if (runs.empty()) return;

    const auto runAt = [&](const std::vector<std::size_t>& runEnds, std::size_t index) {
        return std::min<std::size_t>(std::ranges::upper_bound(runEnds, index) - runEnds.begin(), runs.size() - 1);
    };
    const auto addLine = [&](const Line& line, std::size_t first, std::size_t last) {
        double size = 0;
        for (std::size_t run = first; run <= last; ++run) size = std::max(size, runs[run].format.size);
        lines_.push_back(line);
        lines_.back().baseline = height_ + size * ASCENT;
        lines_.back().align = runs[first].format.align;
        height_ += size * LINE_HEIGHT;
        width_ = std::max(width_, line.width);
    };

    // Lines that break only where their paragraphs end are made of kept pieces, without a layout of Pango's.
    if (!wrapWidth) {
        if (auto paragraphs = GlyphLine::compose(runs)) {
            composed_ = std::move(*paragraphs);
            std::vector<std::size_t> runEnds;
            for (const TextRun& run : runs) runEnds.push_back((text_ += run.text).size());
            for (const GlyphLine::Paragraph& paragraph : composed_) {
                if (!lines_.empty()) height_ += leading;
                addLine({nullptr, paragraph.start, paragraph.length, paragraph.glyphs.width()},
                        runAt(runEnds, paragraph.start),
                        runAt(runEnds, paragraph.start + std::max<std::size_t>(paragraph.length, 1) - 1));
            }
            return;
        }
    }

    const bool centred =
        std::ranges::all_of(runs, [](const TextRun& run) { return run.format.align == TextAlign::Center; });
    const auto lay = [&](const Joined& joined) {
        const std::unique_ptr<PangoAttrList, cairo::Destroy<pango_attr_list_unref>> attributes(pango_attr_list_new());
        for (std::size_t run = 0; run < runs.size(); ++run) {
            addFormat(attributes.get(), runs[run].format, run == 0 ? 0 : joined.runEnds[run - 1], joined.runEnds[run]);
        }
        for (const auto& [start, end] : joined.held) {
            PangoAttribute* attribute = pango_attr_allow_breaks_new(FALSE);
            attribute->start_index = static_cast<guint>(start);
            attribute->end_index = static_cast<guint>(end);
            pango_attr_list_insert(attributes.get(), attribute);
        }
        layout_.reset(pango_layout_new(textContext()));
        pango_layout_set_text(layout_.get(), joined.text.data(), static_cast<int>(joined.text.size()));
        pango_layout_set_attributes(layout_.get(), attributes.get());
        pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
        if (!wrapWidth) return;
        pango_layout_set_width(layout_.get(), pango_units_from_double(std::max(*wrapWidth, 1.0)));
        if (centred) balance(layout_.get(), joined.text, std::max(*wrapWidth, 1.0));
    };
    Joined joined = joinedText(runs, wrapWidth);
    lay(joined);
    if (wrapWidth) {
        if (const std::vector<std::size_t> forced = widowBreaks(layout_.get(), joined); !forced.empty()) {
            const int lines = pango_layout_get_line_count(layout_.get());
            Joined broken = joinedText(runs, wrapWidth, forced);
            lay(broken);
            // The phrase that went down must not make a line more.
            if (pango_layout_get_line_count(layout_.get()) > lines) {
                lay(joined);
            } else {
                joined = std::move(broken);
            }
        }
    }
    text_ = joined.text;
    const std::vector<std::size_t>& runEnds = joined.runEnds;
    for (GSList* item = pango_layout_get_lines_readonly(layout_.get()); item; item = item->next) {
        auto* glyphs = static_cast<PangoLayoutLine*>(item->data);
        double width = 0;
        for (GSList* run = glyphs->runs; run; run = run->next) {
            width +=
                pango_units_to_double(pango_glyph_string_get_width(static_cast<PangoGlyphItem*>(run->data)->glyphs));
        }
        if (!lines_.empty()) height_ += leading;
        addLine(
            {glyphs, static_cast<std::size_t>(glyphs->start_index), static_cast<std::size_t>(glyphs->length), width},
            runAt(runEnds, glyphs->start_index), runAt(runEnds, glyphs->start_index + std::max(glyphs->length - 1, 0)));
    }
}

std::vector<std::string> TextLayout::lineTexts() const {
    std::vector<std::string> texts;
    for (const Line& line : lines_) {
        std::string shown = text_.substr(line.start, line.length);
        for (const std::string& unseen : {WORD_JOINER_UTF8, LINE_SEPARATOR_UTF8}) {
            for (std::size_t at; (at = shown.find(unseen)) != std::string::npos;) shown.erase(at, unseen.size());
        }
        texts.push_back(std::move(shown));
    }
    return texts;
}

Rectangle TextLayout::inkedIn(const Rectangle& box, double gutter) const {
    Rectangle inked;
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Line& line = lines_[index];
        PangoRectangle ink;
        if (line.glyphs) {
            pango_layout_line_get_extents(line.glyphs, &ink, nullptr);
        } else {
            ink = composed_[index].glyphs.ink();
        }
        if (ink.width <= 0 || ink.height <= 0) continue;
        inked = inked.united({leftOf(line, box, gutter) + pango_units_to_double(ink.x),
                              std::round(gutter + line.baseline) + pango_units_to_double(ink.y),
                              pango_units_to_double(ink.width), pango_units_to_double(ink.height)});
    }
    return inked;
}

void TextLayout::paint(Canvas& canvas, const Rectangle& box, double gutter) {
    if (lines_.empty()) return;
    const double scale = pictureScaleAt(canvas.scale());
    if (scale == lastScale_) {
        ++steadyPaints_;
    } else {
        restlessScale_ = lastScale_ != 0 && steadyPaints_ < STEADY_PAINTS;
        lastScale_ = scale;
        steadyPaints_ = 1;
    }
    if (steadyPaints_ >= STEADY_PAINTS) restless_ = restlessScale_ = false;
    const bool restless = restless_ || restlessScale_;
    if (scale != pictureScale_ && !restless) {
        pictureScale_ = scale;
        rasterise(box, gutter);
    }
    if (scale == pictureScale_) {
        canvas.drawPicture(*picture_, true, {1 / scale, 0, 0, 1 / scale, pictureOrigin_.x, pictureOrigin_.y});
    } else {
        canvas.drawDirectly(box, [&](cairo_t* context) {
            // Cut off as the picture would be.
            cairo_rectangle(context, box.x, box.y, box.width, box.height);
            cairo_clip(context);
            show(context, box, gutter, {});
        });
    }
}

void TextLayout::prepare(const Canvas& canvas, const Rectangle& box, double gutter) {
    // As the first paint: text that is not restless is kept as a picture at once.
    if (lines_.empty() || lastScale_ != 0 || restless_) return;
    const double scale = pictureScaleAt(canvas.scale());
    if (scale == pictureScale_) return;
    pictureScale_ = scale;
    rasterise(box, gutter);
}

TextLayout::~TextLayout() {
    dropPicture();
}

void TextLayout::releasePicture() {
    if (restless_ || restlessScale_) return;
    dropPicture();
    pictureScale_ = 0;
}

void TextLayout::dropPicture() {
    if (picture_) pictureBytes_ -= picture_->pixels().size_bytes();
    picture_.reset();
}

double TextLayout::pictureScaleAt(double canvasScale) {
    // In steps of a half, so that a field that grows is not redrawn on every frame.
    return std::clamp(std::ceil(canvasScale * 2 - 0.2) / 2, 1.0, MAX_RASTER_SCALE);
}

double TextLayout::leftOf(const Line& line, const Rectangle& box, double gutter) const {
    const double spare = std::max(box.width - 2 * gutter - line.width, 0.0);
    return gutter + std::round(line.align == TextAlign::Center  ? spare / 2
                               : line.align == TextAlign::Right ? spare
                                                                : 0);
}

void TextLayout::show(cairo_t* context, const Rectangle& box, double gutter, Point origin) const {
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        const Line& line = lines_[index];
        const double x = leftOf(line, box, gutter) - origin.x;
        const double y = std::round(gutter + line.baseline) - origin.y;
        if (line.glyphs) {
            cairo_move_to(context, x, y);
            pango_cairo_show_layout_line(context, line.glyphs);
        } else {
            composed_[index].glyphs.show(context, x, y);
        }
    }
}

void TextLayout::rasterise(const Rectangle& box, double gutter) {
    Rectangle inked;
    for (const Line& line : lines_) {
        inked = inked.united({leftOf(line, box, gutter), gutter, std::ceil(line.width), height_});
    }
    inked = inked.inflated(gutter, gutter).intersection(box);

    pictureOrigin_ = {inked.x, inked.y};
    dropPicture();
    picture_.emplace(static_cast<int>(std::ceil(inked.width * pictureScale_)),
                     static_cast<int>(std::ceil(inked.height * pictureScale_)));
    pictureBytes_ += picture_->pixels().size_bytes();
    const cairo::Context context = cairo::contextOn(*picture_);
    cairo_scale(context.get(), pictureScale_, pictureScale_);
    show(context.get(), box, gutter, pictureOrigin_);
}

}  // namespace rt
