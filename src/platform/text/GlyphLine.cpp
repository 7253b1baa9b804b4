/*
 * Builds lines of glyphs from kept shaping results, so that a text in which just the figures
 * change needs little or no new shaping. compose() joins the runs into one text and cuts it into
 * paragraphs; composeLine() puts each together from kept items, shaped pieces and single figures.
 * Where it meets a case that it does not reproduce, it returns nothing, and the text is left to
 * Pango's layout. GlyphLine::of() turns a line of such a layout into the same form, which lets
 * differenceFromPango() compare the two. The text context and the kept things are shared by all
 * calls without a lock, so the calls must not overlap between threads.
 */
#include "platform/text/GlyphLine.h"

#include "platform/text/ComposedLines.h"

#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace rt {
namespace {

// Each kept thing is small; these hold a few screens' worth of texts. Past them all of a kind goes, as texts that
// change all the time would otherwise keep every one of their forms.
constexpr std::size_t MAX_ITEMISED = 1024;
constexpr std::size_t MAX_PIECES = 4096;
constexpr std::size_t MAX_TABLES = 256;

using Glyphs = std::unique_ptr<PangoGlyphString, cairo::Destroy<pango_glyph_string_free>>;
using Item = std::unique_ptr<PangoItem, cairo::Destroy<pango_item_free>>;
using AttributeList = std::unique_ptr<PangoAttrList, cairo::Destroy<pango_attr_list_unref>>;
using FontHold = std::unique_ptr<PangoFont, cairo::Destroy<g_object_unref>>;

// Takes a reference of its own, which the returned holder gives back.
FontHold hold(PangoFont* font) {
    return FontHold(static_cast<PangoFont*>(g_object_ref(font)));
}

// ASCII figures alone. Every byte of a longer UTF-8 character is 0x80 or more, so testing byte by
// byte cannot hit the inside of one.
bool isFigure(char byte) {
    return byte >= '0' && byte <= '9';
}

/// A character that shapes together with the one before it, so that no piece may start with it.
bool joinsTheOneBefore(gunichar code) {
    // Examples are U+20E3, which draws a keycap around the figure before it, and the zero-width
    // joiner U+200D.
    return g_unichar_ismark(code) || g_unichar_type(code) == G_UNICODE_FORMAT;
}

/// A character that Pango's layout treats apart from shaping, but the ends of paragraphs: tabs, the other control
/// characters, and the ends of lines inside a paragraph.
bool layoutAlone(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Line feeds and carriage returns pass, because compose() cuts the text at them before
        // anything is shaped.
        if ((byte < 0x20 && byte != '\n' && byte != '\r') || byte == 0x7F) return true;
        // U+0085, U+2028 and U+2029.
        if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x85) return true;
        if (byte == 0xE2 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[at + 2]) == 0xA8 || static_cast<unsigned char>(text[at + 2]) == 0xA9)) {
            return true;
        }
    }
    return false;
}

template <class T>
void append(std::string& key, const T& value) {
    // The raw bytes have a fixed width for each type, so fields that follow one another need no
    // separator. The type must have no padding, or equal values could give different keys.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// What shaping depends on besides the text.
std::string analysisKey(const PangoAnalysis& analysis) {
    std::string key;
    // The font goes in as an address, which identifies it just as long as the font is alive.
    append(key, analysis.font);
    append(key, analysis.script);
    // Pango has one object for each language tag, so the pointer can stand for the language.
    append(key, analysis.language);
    append(key, analysis.gravity);
    append(key, analysis.flags);
    append(key, analysis.level);
    return key;
}

PangoShapeFlags shapeFlags() {
    // Follows the context as Pango's layout does, so that glyph positions are rounded in both or
    // in neither.
    return pango_context_get_round_glyph_positions(textContext()) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
}

Glyphs shape(std::string_view text, const PangoAnalysis& analysis) {
    Glyphs glyphs(pango_glyph_string_new());
    // The stretch is passed as its own paragraph too. Shaping thus sees no neighbouring text, and
    // the result depends on nothing but the key it is kept under and the shared context.
    pango_shape_with_flags(text.data(), static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()),
                           &analysis, glyphs.get(), shapeFlags());
    return glyphs;
}

/// The glyph of each figure in one font and script, shaped alone; nothing where a figure takes another font, more
/// glyphs than one or a place off the baseline.
using Figures = std::optional<std::array<PangoGlyphInfo, 10>>;

// One unfit figure rejects the whole table, so composeLine() can look up any figure without a
// further check.
Figures figuresOf(const PangoAnalysis& analysis) {
    std::array<PangoGlyphInfo, 10> figures{};
    for (char figure = '0'; figure <= '9'; ++figure) {
        const Glyphs glyphs = shape(std::string_view(&figure, 1), analysis);
        if (glyphs->num_glyphs != 1) return std::nullopt;
        const PangoGlyphInfo& glyph = glyphs->glyphs[0];
        // The flag marks a character for which the font has no glyph.
        if ((glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 || glyph.glyph == PANGO_GLYPH_EMPTY ||
            glyph.geometry.x_offset != 0 || glyph.geometry.y_offset != 0) {
            return std::nullopt;
        }
        figures[static_cast<std::size_t>(figure - '0')] = glyph;
    }
    return figures;
}

/// The items of a text, and how far above the line's baseline each stands: Pango sets each run on the baseline
/// that the first run's font and script give, from the baseline tables of the fonts (a bold face and a light one
/// stand apart by a fraction of a pixel).
struct Items {
    // Both lists run in step: lifts[i] belongs to items[i].
    std::vector<Item> items;
    std::vector<int> lifts;
};

// The first item with a font decides which kind of baseline counts and where the line has it.
// Every later item is asked for the same kind in its own font.
std::vector<int> liftsOf(const std::vector<Item>& items) {
    std::vector<int> lifts;
    hb_ot_layout_baseline_tag_t tag{};
    hb_position_t baseline = 0;
    bool first = true;
    for (const Item& item : items) {
        const PangoAnalysis& analysis = item->analysis;
        if (!analysis.font) {
            // Keeps the two lists in step; composeLine() gives up on an item without a font before
            // it uses the lift.
            lifts.push_back(0);
            continue;
        }
        const auto script =
            static_cast<hb_script_t>(g_unicode_script_to_iso15924(static_cast<GUnicodeScript>(analysis.script)));
        const hb_language_t language = hb_language_from_string(pango_language_to_string(analysis.language), -1);
        std::array<hb_tag_t, HB_OT_MAX_TAGS_PER_SCRIPT> scriptTags{};
        std::array<hb_tag_t, HB_OT_MAX_TAGS_PER_LANGUAGE> languageTags{};
        // The counts go in as the room in the arrays and come back as the number of tags found.
        // That may be 0, hence the default tags below.
        unsigned scripts = scriptTags.size();
        unsigned languages = languageTags.size();
        hb_ot_tags_from_script_and_language(script, language, &scripts, scriptTags.data(), &languages,
                                            languageTags.data());
        if (first) tag = hb_ot_layout_get_horizontal_baseline_tag_for_script(script);
        hb_position_t own = 0;
        hb_ot_layout_get_baseline_with_fallback(pango_font_get_hb_font(analysis.font), tag, HB_DIRECTION_LTR,
                                                scripts ? scriptTags[scripts - 1] : HB_OT_TAG_DEFAULT_SCRIPT,
                                                languages ? languageTags[languages - 1] : HB_TAG_NONE, &own);
        if (first) baseline = own;
        first = false;
        // The first item gets 0. If its baseline is at 0 and that of a later item at -64, the
        // later one gets a lift of 64, and add() moves its glyphs up by as much.
        lifts.push_back(baseline - own);
    }
    return lifts;
}

/// What is kept between layouts.
struct Kept {
    /// The items of texts, by their formats and their text with every figure made a 0: figures differ in neither
    /// font nor script, so a text whose figures change is split into items alike.
    std::unordered_map<std::string, Items> items;
    /// Shaped stretches of items, by their analysis and text. Each holds its font, so that no other font comes to
    /// the same address while it is kept.
    std::unordered_map<std::string, std::pair<FontHold, Glyphs>> pieces;
    // By the analysis alone. A rejected table is kept as well, so that an unfit font is not tried
    // again for each text.
    std::unordered_map<std::string, std::pair<FontHold, Figures>> figures;

    std::size_t count() const { return items.size() + pieces.size() + figures.size(); }
    void clear() {
        items.clear();
        pieces.clear();
        figures.clear();
    }
};

Kept& kept() {
    static Kept shared;
    return shared;
}

template <class Map>
void makeRoom(Map& map, std::size_t most) {
    // Clearing ends every reference into this map, so room is made before the new entry goes in,
    // and no caller may hold an older reference across a lookup in the same map. References into
    // the other two maps stay valid.
    if (map.size() >= most) map.clear();
}

// "HP 25" and "HP 99" share the key of "HP 00" when their formats agree. The colour is not part of
// the key, as it does not affect the items; composeLine() applies it from the spans at hand.
const Items& itemsOf(const std::string& text, const GlyphLine::Spans& spans) {
    std::string key;
    std::size_t start = 0;
    for (const auto& [format, end] : spans) {
        // The length goes before the face, so that the end of the name cannot be mistaken for the
        // fields after it.
        append(key, format.face.size());
        key += format.face;
        append(key, format.size);
        append(key, format.bold);
        append(key, end - start);
        for (std::size_t at = start; at < end; ++at) key += isFigure(text[at]) ? '0' : text[at];
        start = end;
    }
    auto& items = kept().items;
    if (const auto found = items.find(key); found != items.end()) return found->second;

    // Itemised with zeros too, so the kept items do not depend on which text came first. One byte
    // replaces one byte, so the offsets fit the real text.
    std::string figuresAsZero = text;
    for (char& byte : figuresAsZero) byte = isFigure(byte) ? '0' : byte;
    const AttributeList attributes(pango_attr_list_new());
    start = 0;
    for (const auto& [format, end] : spans) {
        // Face, size and weight must be set as in addFormat(), or the composed line would use
        // other fonts than Pango's layout.
        const std::string family = format.face + "," + TextFormat::DEFAULT_FACE;
        for (PangoAttribute* attribute :
             {pango_attr_family_new(family.c_str()), pango_attr_size_new_absolute(pango_units_from_double(format.size)),
              pango_attr_weight_new(format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL)}) {
            // A new attribute covers the whole text; these bytes limit it to the span, with the
            // end excluded.
            attribute->start_index = static_cast<guint>(start);
            attribute->end_index = static_cast<guint>(end);
            // The list takes over the attribute, so it is not freed here.
            pango_attr_list_change(attributes.get(), attribute);
        }
        start = end;
    }
    std::vector<Item> made;
    GList* list = pango_itemize(textContext(), figuresAsZero.c_str(), 0, static_cast<int>(figuresAsZero.size()),
                                attributes.get(), nullptr);
    for (GList* item = list; item; item = item->next) made.emplace_back(static_cast<PangoItem*>(item->data));
    // Frees the list's links alone, since `made` now owns the items.
    g_list_free(list);
    std::vector<int> lifts = liftsOf(made);
    makeRoom(items, MAX_ITEMISED);
    return items.emplace(std::move(key), Items{std::move(made), std::move(lifts)}).first->second;
}

const Figures& figuresFor(const PangoAnalysis& analysis) {
    auto& figures = kept().figures;
    std::string key = analysisKey(analysis);
    if (const auto found = figures.find(key); found != figures.end()) return found->second.second;
    makeRoom(figures, MAX_TABLES);
    return figures.emplace(std::move(key), std::pair(hold(analysis.font), figuresOf(analysis))).first->second.second;
}

// The reference holds until the next new piece, which may empty the map, so callers copy the
// glyphs at once.
const PangoGlyphString& pieceOf(std::string_view text, const PangoAnalysis& analysis) {
    auto& pieces = kept().pieces;
    std::string key = analysisKey(analysis);
    // What goes before the text has a fixed length, so the two parts of the key cannot run
    // together.
    key += text;
    if (const auto found = pieces.find(key); found != pieces.end()) return *found->second.second;
    // The 4097th different piece empties the map and is then the single entry.
    makeRoom(pieces, MAX_PIECES);
    return *pieces.emplace(std::move(key), std::pair(hold(analysis.font), shape(text, analysis))).first->second.second;
}

// Itemising leaves the colour among the extra attributes, as it plays no part in choosing fonts.
// The upper byte of each channel counts: 0xFFFF, 0x8080 and 0 give 0xFF8000. Without a colour the
// item is black.
Rgb colorOf(const PangoItem& item) {
    for (GSList* each = item.analysis.extra_attrs; each; each = each->next) {
        const auto* attribute = static_cast<const PangoAttribute*>(each->data);
        if (attribute->klass->type != PANGO_ATTR_FOREGROUND) continue;
        const PangoColor& color = reinterpret_cast<const PangoAttrColor*>(attribute)->color;
        return static_cast<Rgb>(color.red >> 8 << 16 | color.green >> 8 << 8 | color.blue >> 8);
    }
    return 0;
}

std::string described(PangoFont* font) {
    PangoFontDescription* description = pango_font_describe(font);
    char* text = pango_font_description_to_string(description);
    std::string named = text;
    g_free(text);
    pango_font_description_free(description);
    return named;
}

double channel(Rgb color, int shift) {
    // As Pango's own renderer gives it to Cairo.
    return static_cast<guint16>((color >> shift & 0xFF) * 0x101) / 65535.;
}

}  // namespace

// Made at the first call and kept to the end of the process. Composing and Pango's layout both use
// it, so the same description leads them to the same font objects, which differenceFrom() compares
// by address.
PangoContext* textContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // The language settles the choice of font for characters that several languages share,
        // such as Chinese characters in Japanese text.
        pango_context_set_language(made, pango_language_from_string("ja"));
        // The machine's font settings must not change how the game looks or measures.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        // Without hinted metrics, advances are not rounded to whole pixels.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        // The context has a copy of the options by now.
        cairo_font_options_destroy(options);
        return made;
    }();
    return context;
}

// Sets the format on the bytes from `start` up to, but not including, `end`.
void addFormat(PangoAttrList* attributes, const TextFormat& format, std::size_t start, std::size_t end) {
    // The factor repeats the byte, so 0x80 becomes 0x8080 and 0xFF the full 0xFFFF; colorOf()
    // takes the upper byte back out.
    const auto channel = [&](int shift) { return static_cast<guint16>((format.color >> shift & 0xFF) * 0x101); };
    const std::string family = format.face + "," + TextFormat::DEFAULT_FACE;
    for (PangoAttribute* attribute :
         {pango_attr_family_new(family.c_str()), pango_attr_size_new_absolute(pango_units_from_double(format.size)),
          pango_attr_weight_new(format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL),
          pango_attr_foreground_new(channel(16), channel(8), channel(0)), pango_attr_insert_hyphens_new(FALSE)}) {
        attribute->start_index = static_cast<guint>(start);
        attribute->end_index = static_cast<guint>(end);
        pango_attr_list_change(attributes, attribute);
    }
}

// Gives a line for each paragraph, or nothing for the whole text as soon as one part of it has to
// be left to Pango.
std::optional<std::vector<GlyphLine::Paragraph>> GlyphLine::compose(const std::vector<TextRun>& runs) {
    if (!composedLines::enabled()) return std::nullopt;
    // Runs that Pango would not tell apart are one.
    std::string text;
    Spans spans;
    for (const TextRun& run : runs) {
        if (run.text.empty()) continue;
        text += run.text;
        TextFormat format = run.format;
        // Alignment does not change the glyphs, so runs that differ in nothing else may merge.
        format.align = TextAlign::Left;
        // A span is a format and the byte at which it ends; it starts where the one before ended.
        // "HP " and "25" give ends 3 and 5, or a single end 5 if their formats are equal.
        if (spans.empty() || !(spans.back().first == format)) spans.emplace_back(format, 0);
        spans.back().second = text.size();
    }
    if (text.empty() || layoutAlone(text)) return std::nullopt;

    // Pango lays out each paragraph apart from the others: its items, its scripts and its baseline are its own.
    std::vector<Paragraph> paragraphs;
    // For "ab\r\ncd" the paragraphs start at 0 and 4, each 2 bytes long. A break at the very end
    // adds an empty paragraph after it.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        Spans own;
        std::size_t spanStart = 0;
        for (const auto& [format, spanEnd] : spans) {
            // Keeps the spans that overlap the paragraph and counts their ends from its start.
            // With spans ending at 3 and 6 and a paragraph from 4 to 6, the second alone stays,
            // ending at 2.
            if (spanEnd > start && spanStart < stop) own.emplace_back(format, std::min(spanEnd, stop) - start);
            spanStart = spanEnd;
        }
        std::optional<GlyphLine> line = composeLine(text.substr(start, stop - start), own);
        if (!line) return std::nullopt;
        paragraphs.push_back({start, stop - start, std::move(*line)});
        if (end == std::string::npos) break;
        // "\r\n" is one break. Stepping over a single byte would make an empty paragraph between
        // the two.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return paragraphs;
}

// Goes through the items in order. For each it gathers the glyphs with the byte that each belongs
// to, then cuts them into runs of one colour. `x` carries the width so far from run to run.
std::optional<GlyphLine> GlyphLine::composeLine(const std::string& text, const Spans& spans) {
    GlyphLine line;
    int x = 0;
    std::vector<PangoGlyphInfo> glyphs;
    std::vector<int> clusters;
    // An empty paragraph is a line without runs, not a failure.
    if (text.empty()) return line;
    const Items& items = itemsOf(text, spans);
    for (std::size_t each = 0; each < items.items.size(); ++each) {
        const Item& item = items.items[each];
        const PangoAnalysis& analysis = item->analysis;
        // Odd levels run from right to left. Their bytes fall from glyph to glyph, while the
        // search for colour changes below relies on rising ones.
        if (!analysis.font || analysis.level % 2 != 0 || (analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE)) {
            return std::nullopt;
        }
        const auto start = static_cast<std::size_t>(item->offset);
        const std::size_t end = start + static_cast<std::size_t>(item->length);
        const Figures* figures = nullptr;
        if (std::any_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                        text.begin() + static_cast<std::ptrdiff_t>(end), isFigure)) {
            // The pointer stays good while pieces are added, as those go into another map.
            figures = &figuresFor(analysis);
            // A font without all the figures: the text's own figures may fall to other fonts.
            if (!*figures) return std::nullopt;
        }

        glyphs.clear();
        clusters.clear();
        // A piece counts its clusters from its own start, while the item needs them from the
        // item's start. In an item at byte 10, a piece from byte 13 has its cluster 2 turned into
        // 5.
        const auto addPiece = [&](std::size_t from, std::size_t to) {
            const PangoGlyphString& piece = pieceOf(std::string_view(text).substr(from, to - from), analysis);
            glyphs.insert(glyphs.end(), piece.glyphs, piece.glyphs + piece.num_glyphs);
            for (int glyph = 0; glyph < piece.num_glyphs; ++glyph) {
                clusters.push_back(piece.log_clusters[glyph] + static_cast<int>(from - start));
            }
        };
        // "HP 25/90" becomes the piece "HP ", the figures 2 and 5, the piece "/", and the figures
        // 9 and 0. With another number the two pieces are found again.
        std::size_t pieceStart = start;
        for (std::size_t at = start; at < end;) {
            if (!isFigure(text[at])) {
                ++at;
                continue;
            }
            std::size_t after = at;
            while (after < end && isFigure(text[after])) ++after;
            if (after < end && joinsTheOneBefore(g_utf8_get_char(text.c_str() + after))) {
                // The number stays in the piece that is being gathered, since pieceStart does not
                // move. It is then shaped together with the mark that follows.
                at = after;
                continue;
            }
            // Nothing lies before a number that opens the item or directly follows the last cut.
            if (pieceStart < at) addPiece(pieceStart, at);
            for (std::size_t figure = at; figure < after; ++figure) {
                glyphs.push_back((**figures)[static_cast<std::size_t>(text[figure] - '0')]);
                // A figure is one byte and one glyph, so it is a cluster of its own.
                clusters.push_back(static_cast<int>(figure - start));
            }
            pieceStart = at = after;
        }
        if (pieceStart < end) addPiece(pieceStart, end);

        // Split where the colour changes, as Pango splits its runs.
        int from = 0;
        for (const auto& [format, spanEnd] : spans) {
            // Such a span ended before this item began and colours none of its glyphs.
            if (spanEnd <= start) continue;
            // Counted from the item's start like the clusters: for an item from 10 to 20 and a
            // span ending at 15 it is 5.
            const int boundary = static_cast<int>(std::min(spanEnd, end) - start);
            int to = from;
            while (to < static_cast<int>(glyphs.size()) && clusters[static_cast<std::size_t>(to)] < boundary) ++to;
            // A glyph across the change of colour: Pango splits it its own way.
            if (to < static_cast<int>(glyphs.size()) && clusters[static_cast<std::size_t>(to)] != boundary) {
                return std::nullopt;
            }
            if (to > from) {
                Glyphs part(pango_glyph_string_new());
                pango_glyph_string_set_size(part.get(), to - from);
                std::copy(glyphs.begin() + from, glyphs.begin() + to, part->glyphs);
                std::copy(clusters.begin() + from, clusters.begin() + to, part->log_clusters);
                // release() hands the glyphs over to the line, which frees them.
                line.add(analysis.font, part.release(), format.color, items.lifts[each], x);
            }
            from = to;
            // The span reaches the item's end or beyond; the next item looks for its spans afresh.
            if (spanEnd >= end) break;
        }
    }
    return line;
}

GlyphLine GlyphLine::of(PangoLayoutLine* layoutLine) {
    GlyphLine line;
    int x = 0;
    for (GSList* each = layoutLine->runs; each; each = each->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(each->data);
        // The glyphs are copied because add() shifts them and the line comes to own them, while
        // the layout must keep its own as they are. The run's offset from the baseline takes the
        // place of the lift.
        line.add(run->item->analysis.font, pango_glyph_string_copy(run->glyphs), colorOf(*run->item), run->y_offset, x);
    }
    return line;
}

// Takes over `glyphs`, but adds a reference of its own to `font`. On return `x` is where the next
// run starts.
void GlyphLine::add(PangoFont* font, PangoGlyphString* glyphs, Rgb color, int lift, int& x) {
    // The glyphs are placed from the line's start and baseline, in the units that Pango's renderer adds up, so that
    // each lands where it would put it.
    for (int glyph = 0; glyph < glyphs->num_glyphs; ++glyph) {
        // With `x` at 2048, which is 2 pixels at 1024 units each, all glyphs of the run move right
        // by 2048. Every run can then be drawn and measured from the line's start.
        glyphs->glyphs[glyph].geometry.x_offset += x;
        glyphs->glyphs[glyph].geometry.y_offset -= lift;
    }
    runs_.push_back({static_cast<PangoFont*>(g_object_ref(font)), glyphs, color});
    // The width adds up the advances alone, so the offsets changed above do not enter into it.
    x += pango_glyph_string_get_width(glyphs);
}

GlyphLine& GlyphLine::operator=(GlyphLine&& other) noexcept {
    // The old runs pass to `other`, whose destructor frees them, so each run still has a single
    // owner.
    std::swap(runs_, other.runs_);
    return *this;
}

GlyphLine::~GlyphLine() {
    // Gives back what add() took: the glyphs and one reference to the font for each run.
    for (const Run& run : runs_) {
        pango_glyph_string_free(run.glyphs);
        g_object_unref(run.font);
    }
}

// The sum of the advances in pixels, so spaces at the end count, unlike in ink().
double GlyphLine::width() const {
    double width = 0;
    for (const Run& run : runs_) width += pango_units_to_double(pango_glyph_string_get_width(run.glyphs));
    return width;
}

PangoRectangle GlyphLine::ink() const {
    // As Pango's layout line adds up its runs' boxes.
    PangoRectangle ink{};
    for (const Run& run : runs_) {
        PangoRectangle runInk;
        pango_glyph_string_extents(run.glyphs, run.font, &runInk, nullptr);
        // An empty box, such as that of a run of spaces, must not stretch the result towards its
        // place. The union begins with the first box that has an area.
        if (ink.width == 0 || ink.height == 0) {
            ink = runInk;
        } else if (runInk.width != 0 && runInk.height != 0) {
            // Kept apart until the width is worked out, as that still needs the old ink.x. Boxes
            // from 0 to 10 and from 12 to 20 give x 0 and width 20.
            const int left = std::min(ink.x, runInk.x);
            ink.width = std::max(ink.x + ink.width, runInk.x + runInk.width) - left;
            ink.x = left;
            const int top = std::min(ink.y, runInk.y);
            ink.height = std::max(ink.y + ink.height, runInk.y + runInk.height) - top;
            ink.y = top;
        }
    }
    return ink;
}

// The point is the start of the line on its baseline, not its upper corner.
void GlyphLine::show(cairo_t* context, double x, double y) const {
    cairo_save(context);
    for (const Run& run : runs_) {
        cairo_set_source_rgba(context, channel(run.color, 16), channel(run.color, 8), channel(run.color, 0), 1);
        // Each run starts from the same point, because add() has put its distance along the line
        // into the glyphs.
        cairo_move_to(context, x, y);
        pango_cairo_show_glyph_string(context, run.font, run.glyphs);
    }
    cairo_restore(context);
}

// Stops at the first difference and names it; an empty text means that the lines are equal.
std::string GlyphLine::differenceFrom(const GlyphLine& other) const {
    // Equal counts are also what allows one index to serve both lists below.
    if (runs_.size() != other.runs_.size()) {
        return std::to_string(runs_.size()) + " runs against " + std::to_string(other.runs_.size());
    }
    for (std::size_t run = 0; run < runs_.size(); ++run) {
        const Run& ours = runs_[run];
        const Run& theirs = other.runs_[run];
        const std::string at = "run " + std::to_string(run) + ": ";
        // The fonts are compared as objects, so two that merely share a description still differ.
        if (ours.font != theirs.font) return at + described(ours.font) + " against " + described(theirs.font);
        if (ours.color != theirs.color) return at + "another colour";
        if (ours.glyphs->num_glyphs != theirs.glyphs->num_glyphs) return at + "another count of glyphs";
        for (int glyph = 0; glyph < ours.glyphs->num_glyphs; ++glyph) {
            const PangoGlyphInfo& a = ours.glyphs->glyphs[glyph];
            const PangoGlyphInfo& b = theirs.glyphs->glyphs[glyph];
            // Serves for the comparison and for the message, so whatever counts as a difference
            // can be read in the report.
            const auto told = [](const PangoGlyphInfo& info) {
                return std::to_string(info.glyph) + " advancing " + std::to_string(info.geometry.width) + " at " +
                       std::to_string(info.geometry.x_offset) + "," + std::to_string(info.geometry.y_offset);
            };
            if (told(a) != told(b))
                return at + "glyph " + std::to_string(glyph) + " is " + told(a) + " against " + told(b);
        }
    }
    const PangoRectangle a = ink();
    const PangoRectangle b = other.ink();
    if (std::tie(a.x, a.y, a.width, a.height) != std::tie(b.x, b.y, b.width, b.height)) return "another box of ink";
    return "";
}

namespace composedLines {

// Returns the switch itself, so that a caller can turn it; the next compose() goes by the new
// value.
bool& enabled() {
    static bool composing = true;
    return composing;
}

bool composes(const std::vector<TextRun>& runs) {
    // Does the full work and drops the lines, but what was shaped stays kept for a later call.
    return GlyphLine::compose(runs).has_value();
}

std::string differenceFromPango(const std::vector<TextRun>& runs) {
    const auto made = GlyphLine::compose(runs);
    if (!made) return "not composed";
    // Pango's layout of the lines, as the text field makes it where they are not composed.
    const AttributeList attributes(pango_attr_list_new());
    std::string text;
    for (const TextRun& run : runs) {
        const std::size_t start = text.size();
        // The end is the size after the run is added: "HP " and "25" take the bytes 0 to 3 and 3
        // to 5.
        addFormat(attributes.get(), run.format, start, (text += run.text).size());
    }
    const std::unique_ptr<PangoLayout, cairo::Destroy<g_object_unref>> layout(pango_layout_new(textContext()));
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout.get(), attributes.get());
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    // No width is set, so the layout breaks just at the ends of paragraphs, and its lines should
    // match the composed ones in number.
    if (pango_layout_get_line_count(layout.get()) != static_cast<int>(made->size())) {
        return std::to_string(made->size()) + " lines against " +
               std::to_string(pango_layout_get_line_count(layout.get()));
    }
    for (std::size_t line = 0; line < made->size(); ++line) {
        // The line belongs to the layout; of() copies what it needs from it.
        PangoLayoutLine* theirs = pango_layout_get_line_readonly(layout.get(), static_cast<int>(line));
        const GlyphLine::Paragraph& ours = (*made)[line];
        const std::string at = "line " + std::to_string(line) + ": ";
        if (static_cast<int>(ours.start) != theirs->start_index || static_cast<int>(ours.length) != theirs->length) {
            return at + "another stretch of the text";
        }
        if (std::string differs = ours.glyphs.differenceFrom(GlyphLine::of(theirs)); !differs.empty()) {
            return at + differs;
        }
    }
    return "";
}

void releaseKept() {
    // Lines composed earlier stay usable, as they have their own glyphs and font references.
    kept().clear();
}

std::size_t keptCount() {
    return kept().count();
}

}  // namespace composedLines

}  // namespace rt
