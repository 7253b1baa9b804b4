#include "platform/text/TextLayout.h"

#include <pango/pangocairo.h>

#include "platform/render/Canvas.h"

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

PangoContext* sharedContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_context_set_language(made, pango_language_from_string("ja"));
        // The machine's font settings must not change how the game looks or measures.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        return made;
    }();
    return context;
}

void addFormat(PangoAttrList* attributes, const TextFormat& format, std::size_t start, std::size_t end) {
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

}  // namespace

TextLayout::TextLayout(const std::vector<TextRun>& runs, std::optional<double> wrapWidth, double leading, bool restless)
    : restless_(restless) {
    if (runs.empty()) return;

    std::string text;
    std::vector<std::size_t> runEnds;
    const std::unique_ptr<PangoAttrList, cairo::Destroy<pango_attr_list_unref>> attributes(pango_attr_list_new());
    for (const TextRun& run : runs) {
        addFormat(attributes.get(), run.format, text.size(), text.size() + run.text.size());
        runEnds.push_back((text += run.text).size());
    }
    layout_.reset(pango_layout_new(sharedContext()));
    pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout_.get(), attributes.get());
    pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
    if (wrapWidth) pango_layout_set_width(layout_.get(), pango_units_from_double(std::max(*wrapWidth, 1.0)));

    const auto runAt = [&](std::size_t index) {
        return std::min<std::size_t>(std::ranges::upper_bound(runEnds, index) - runEnds.begin(), runs.size() - 1);
    };
    for (GSList* item = pango_layout_get_lines_readonly(layout_.get()); item; item = item->next) {
        auto* glyphs = static_cast<PangoLayoutLine*>(item->data);
        const std::size_t first = runAt(glyphs->start_index);
        const std::size_t last = runAt(glyphs->start_index + std::max(glyphs->length - 1, 0));
        double size = 0;
        for (std::size_t run = first; run <= last; ++run) size = std::max(size, runs[run].format.size);
        double width = 0;
        for (GSList* run = glyphs->runs; run; run = run->next) {
            width +=
                pango_units_to_double(pango_glyph_string_get_width(static_cast<PangoGlyphItem*>(run->data)->glyphs));
        }

        if (!lines_.empty()) height_ += leading;
        lines_.push_back({glyphs, width, height_ + size * ASCENT, runs[first].format.align});
        height_ += size * LINE_HEIGHT;
        width_ = std::max(width_, width);
    }
}

void TextLayout::paint(Canvas& canvas, const Rectangle& box, double gutter) {
    if (lines_.empty()) return;
    // In steps of a half, so that a field that grows is not redrawn on every frame.
    const double scale = std::clamp(std::ceil(canvas.scale() * 2 - 0.2) / 2, 1.0, MAX_RASTER_SCALE);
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

double TextLayout::leftOf(const Line& line, const Rectangle& box, double gutter) const {
    const double spare = std::max(box.width - 2 * gutter - line.width, 0.0);
    return gutter + std::round(line.align == TextAlign::Center  ? spare / 2
                               : line.align == TextAlign::Right ? spare
                                                                : 0);
}

void TextLayout::show(cairo_t* context, const Rectangle& box, double gutter, Point origin) const {
    for (const Line& line : lines_) {
        cairo_move_to(context, leftOf(line, box, gutter) - origin.x, std::round(gutter + line.baseline) - origin.y);
        pango_cairo_show_layout_line(context, line.glyphs);
    }
}

void TextLayout::rasterise(const Rectangle& box, double gutter) {
    Rectangle inked;
    for (const Line& line : lines_) {
        inked = inked.united({leftOf(line, box, gutter), gutter, std::ceil(line.width), height_});
    }
    inked = inked.inflated(gutter, gutter).intersection(box);

    pictureOrigin_ = {inked.x, inked.y};
    picture_.emplace(static_cast<int>(std::ceil(inked.width * pictureScale_)),
                     static_cast<int>(std::ceil(inked.height * pictureScale_)));
    const cairo::Context context = cairo::contextOn(*picture_);
    cairo_scale(context.get(), pictureScale_, pictureScale_);
    show(context.get(), box, gutter, pictureOrigin_);
}

}  // namespace rt
