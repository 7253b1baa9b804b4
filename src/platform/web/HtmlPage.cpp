/*
 * Turns HTML into pixels: litehtml parses and lays out, Pango measures and shapes text, Cairo
 * draws. The constructor bounds and parses the page and collects its picture addresses;
 * setPicture() then takes the bytes for those addresses, and paint() lays the page out and draws
 * it into pixels_. contentHeight() and linkAt() read the layout that paint() made, so they give 0
 * and an empty string before it. A page that is refused has error_ set and no document, and paints
 * as a plain white sheet.
 */
#include "platform/web/HtmlPage.h"

#include <litehtml/litehtml.h>
#include <litehtml/url.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/render/Cairo.h"
#include "platform/web/PageBounds.h"

namespace rt {
namespace {

// Serves both as the default font and as the fallback that create_font() adds after each requested
// family.
constexpr const char* FONT_FAMILY = "Noto Sans CJK JP";
constexpr int DEFAULT_FONT_PX = 16;
/// Glyphs larger than the stage say nothing more, and the font library fails on huge ones.
constexpr int MAX_FONT_PX = 512;

/// What the engine needs of a browser's own style sheet, for the small pages that the game shows.
constexpr const char* MASTER_CSS = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav, main, figure,
figcaption { display: block; }
head, script, style, title, meta, link, base, noscript, template { display: none; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
col { display: table-column; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
body { margin: 8px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu { margin: 1.12em 0; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
s, strike, del { text-decoration: line-through; }
u, ins { text-decoration: underline; }
hr { border: 1px inset; margin: .5em auto; }
ol, ul, dir, menu, dd { margin-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
center { text-align: center; }
a[href] { color: #0000cc; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
br { display: block; }
)";

// Built on first use and shared by all pages, so the master style sheet is parsed once. Documents
// keep a pointer to the context, which is why it is static and not owned by a page.
litehtml::context& engineContext() {
    static litehtml::context context = [] {
        litehtml::context made;
        made.load_master_stylesheet(MASTER_CSS);
        return made;
    }();
    return context;
}

// What the engine holds as an opaque number. It owns its description, which delete_font() frees;
// ascent and descent are whole pixels, and decoration is a set of litehtml flag bits.
struct Font {
    PangoFontDescription* description;
    int ascent;
    int descent;
    unsigned decoration;
};

void setColor(cairo_t* context, const litehtml::web_color& color) {
    cairo_set_source_rgba(context, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

/// The size that a PNG file's header gives, read before anything is decoded; nothing for what is not a PNG file.
std::optional<std::pair<long, long>> pngSize(std::string_view bytes) {
    constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
    // The signature takes 8 bytes and the first chunk's length 4, so its name stands at 12, the
    // width at 16 and the height at 20. The size test comes first: 24 bytes cover all that is read
    // below.
    if (bytes.size() < 24 || !bytes.starts_with(SIGNATURE) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // Reads four bytes, highest first: 00 00 01 2C gives 300. The cast to unsigned char keeps
    // bytes from 80 up from turning negative and spoiling the higher bits.
    const auto number = [&](std::size_t at) {
        long value = 0;
        for (std::size_t index = at; index < at + 4; ++index)
            value = value << 8 | static_cast<unsigned char>(bytes[index]);
        return value;
    };
    return std::pair{number(16), number(20)};
}

// Cairo's read callback. The closure is a view of the bytes not yet read, moved forward by each
// call; a file that ends too early is an error, not a short read, so decoding it fails.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto& rest = *static_cast<std::string_view*>(closure);
    if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, rest.data(), length);
    rest.remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

/// The engine's view of the game: fonts and text through Pango, drawing through Cairo.
struct HtmlPage::Engine final : litehtml::document_container {
    // The address that relative references start from: the page's own at first, then the one given
    // to set_base_url().
    std::string base;
    // Set when a picture is left out for the limit; the constructor copies it into the page's cut_
    // after parsing.
    bool cut = false;
    std::string title;
    std::vector<std::string> pictureURLs;
    // Keyed by the resolved address, the same form that pictureURLs holds.
    std::map<std::string, cairo::Surface> pictures;
    litehtml::document::ptr document;
    // Pango's shared default map, borrowed and so not released here; the context made from it is
    // owned.
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    std::unique_ptr<PangoContext, cairo::Destroy<g_object_unref>> pango{pango_font_map_create_context(fontMap)};
    // Set only while paint() draws. set_clip() and del_clip() are given no drawing handle and take
    // the context from here.
    cairo_t* drawing = nullptr;
    // Counts the cairo_save calls of set_clip() that del_clip() has not yet restored.
    int clips = 0;
    int width = 0;
    int height = 0;

    // A base passed by the engine wins over the page's own when it is not empty. With a base path
    // of "/news/index.html", "a.png" becomes "/news/a.png".
    std::string resolve(const char* src, const char* baseURL = nullptr) const {
        const std::string reference = src ? src : "";
        const std::string from = baseURL && *baseURL ? baseURL : base;
        try {
            return litehtml::resolve(litehtml::url(from), litehtml::url(reference)).string();
        } catch (...) {
            // A reference that cannot be resolved is kept as written, so no exception leaves
            // through the engine's callbacks.
            return reference;
        }
    }

    // Shared by measuring and drawing, so that a text takes the width the layout reserved for it.
    // No width is set on the layout: the engine breaks the lines, not Pango. The -1 means that the
    // text ends at its null character.
    std::unique_ptr<PangoLayout, cairo::Destroy<g_object_unref>> layoutOf(const char* text, const Font& font) const {
        std::unique_ptr<PangoLayout, cairo::Destroy<g_object_unref>> layout(pango_layout_new(pango.get()));
        pango_layout_set_font_description(layout.get(), font.description);
        pango_layout_set_text(layout.get(), text, -1);
        return layout;
    }

    litehtml::uint_ptr create_font(const char* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* metrics) override {
        PangoFontDescription* description = pango_font_description_new();
        std::string family = faceName ? faceName : "";
        // Quotes around a family name belong to the CSS syntax and would be taken by Pango as part
        // of the name.
        std::erase(family, '"');
        std::erase(family, '\'');
        // Pango tries the families of a comma list in order, so characters that the requested font
        // lacks come from the fallback. An empty name leaves the fallback alone.
        pango_font_description_set_family(description,
                                          (family.empty() ? "" : family + ",").append(FONT_FAMILY).c_str());
        // An absolute size is in device units, not points, times PANGO_SCALE (1024): 16 px is
        // passed as 16384, and a request for 600 px is held at 512.
        pango_font_description_set_absolute_size(description, std::clamp(size, 1, MAX_FONT_PX) * PANGO_SCALE);
        pango_font_description_set_weight(description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
        pango_font_description_set_style(description,
                                         italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        PangoFontMetrics* fontMetrics = pango_context_get_metrics(pango.get(), description, nullptr);
        // Handed to the engine as a bare number, so nothing frees it but delete_font().
        auto* font = new Font{description, PANGO_PIXELS(pango_font_metrics_get_ascent(fontMetrics)),
                              PANGO_PIXELS(pango_font_metrics_get_descent(fontMetrics)), decoration};
        pango_font_metrics_unref(fontMetrics);
        if (metrics) {
            metrics->ascent = font->ascent;
            metrics->descent = font->descent;
            metrics->height = font->ascent + font->descent;
            // An estimate from the ascent, not a measure of the font: an ascent of 19 gives 9.
            metrics->x_height = std::max(1, font->ascent / 2);
            // Makes the engine draw the spaces of decorated text too; otherwise an underline would
            // break between words.
            metrics->draw_spaces = decoration != 0;
        }
        return reinterpret_cast<litehtml::uint_ptr>(font);
    }

    void delete_font(litehtml::uint_ptr handle) override {
        auto* font = reinterpret_cast<Font*>(handle);
        if (!font) return;
        pango_font_description_free(font->description);
        delete font;
    }

    int text_width(const char* text, litehtml::uint_ptr handle) override {
        int textWidth = 0;
        pango_layout_get_pixel_size(layoutOf(text, *reinterpret_cast<Font*>(handle)).get(), &textWidth, nullptr);
        return textWidth;
    }

    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr handle, litehtml::web_color color,
                   const litehtml::position& pos) override {
        auto* context = reinterpret_cast<cairo_t*>(hdc);
        const Font& font = *reinterpret_cast<Font*>(handle);
        const auto layout = layoutOf(text, font);
        // The engine's box was sized from the font's ascent and descent, so its baseline lies one
        // descent above the bottom: a box from 10 to 34 with descent 5 has it at 29.
        const double baseline = pos.bottom() - font.descent;
        setColor(context, color);
        // The layout is placed by its own baseline, not its top. Characters from a fallback font
        // can make it taller: with a layout baseline of 19 the top goes to 10, with 22 to 7, and
        // the text still stands on 29.
        cairo_move_to(context, pos.x, baseline - PANGO_PIXELS(pango_layout_get_baseline(layout.get())));
        pango_cairo_show_layout(context, layout.get());
        // Rounded down to a whole row, so that the one pixel line is not smeared over two.
        const auto line = [&](double y) {
            cairo_rectangle(context, pos.x, std::floor(y), pos.width, 1);
            cairo_fill(context);
        };
        if (font.decoration & litehtml::font_decoration_underline) line(baseline + 1);
        // A third of the ascent above the baseline: 6 pixels for an ascent of 18.
        if (font.decoration & litehtml::font_decoration_linethrough) line(baseline - font.ascent / 3.0);
        if (font.decoration & litehtml::font_decoration_overline) line(baseline - font.ascent);
    }

    // CSS counts 96 pixels and 72 points to the inch, so 12 pt is 16 px.
    int pt_to_px(int pt) const override { return static_cast<int>(std::round(pt * 96.0 / 72.0)); }
    int get_default_font_size() const override { return DEFAULT_FONT_PX; }
    const char* get_default_font_name() const override { return FONT_FAMILY; }

    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        auto* context = reinterpret_cast<cairo_t*>(hdc);
        setColor(context, marker.color);
        const litehtml::position& box = marker.pos;
        // A filled dot, whatever type the marker has. The radius is two fifths of the shorter
        // side: 4 in a box of 10 by 10.
        cairo_arc(context, box.x + box.width / 2.0, box.y + box.height / 2.0, std::min(box.width, box.height) / 2.5, 0,
                  2 * M_PI);
        cairo_fill(context);
    }

    // Fetches nothing and only records the address for the page's owner. A repeated address is
    // dropped before the limit is tested, so it neither uses up a place nor marks the page as cut.
    void load_image(const char* src, const char* baseURL, bool) override {
        const std::string url = resolve(src, baseURL);
        if (std::ranges::find(pictureURLs, url) != pictureURLs.end()) return;
        if (pictureURLs.size() >= PageBounds::MAX_PICTURES) {
            cut = true;
            return;
        }
        pictureURLs.push_back(url);
    }

    // Resolves the address just as load_image() does, or the lookup would miss. The surface stays
    // owned by the map; null means that its bytes have not been accepted.
    cairo_surface_t* pictureOf(const std::string& src, const std::string& baseURL) const {
        const auto found = pictures.find(resolve(src.c_str(), baseURL.c_str()));
        return found == pictures.end() ? nullptr : found->second.get();
    }

    // A picture that is not there measures 0 by 0, so its arrival can move the rest of the page at
    // the next layout.
    void get_image_size(const char* src, const char* baseURL, litehtml::size& size) override {
        cairo_surface_t* picture = pictureOf(src ? src : "", baseURL ? baseURL : "");
        size.width = picture ? cairo_image_surface_get_width(picture) : 0;
        size.height = picture ? cairo_image_surface_get_height(picture) : 0;
    }

    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& paint) override {
        auto* context = reinterpret_cast<cairo_t*>(hdc);
        // Paired with the restore at the end, which takes back the clip and also the shift and
        // scale of the picture.
        cairo_save(context);
        const litehtml::position& clip = paint.clip_box;
        cairo_rectangle(context, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(context);
        if (paint.color.alpha) {
            setColor(context, paint.color);
            cairo_paint(context);
        }
        if (cairo_surface_t* picture = paint.image.empty() ? nullptr : pictureOf(paint.image, paint.baseurl)) {
            const int pictureWidth = cairo_image_surface_get_width(picture);
            const int pictureHeight = cairo_image_surface_get_height(picture);
            // A zero here would mean dividing by zero or scaling by zero, and Cairo puts a context
            // into a lasting error state for a scale of zero.
            if (pictureWidth > 0 && pictureHeight > 0 && paint.image_size.width > 0 && paint.image_size.height > 0) {
                // Shift before scale, so that the position counts in page pixels and not in
                // picture pixels. A picture 200 wide shown at 50 is scaled by 0.25.
                cairo_translate(context, paint.position_x, paint.position_y);
                cairo_scale(context, static_cast<double>(paint.image_size.width) / pictureWidth,
                            static_cast<double>(paint.image_size.height) / pictureHeight);
                cairo_set_source_surface(context, picture, 0, 0);
                // The filter belongs to the source pattern, which the call above has just
                // replaced, so it has to be set after it.
                cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
                cairo_paint(context);
            }
        }
        cairo_restore(context);
    }

    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override {
        auto* context = reinterpret_cast<cairo_t*>(hdc);
        // Each side is a plain filled rectangle, whatever its visible style. Left and right run
        // the full height and are drawn last, so they cover the corners.
        const auto side = [&](const litehtml::border& border, double x, double y, double w, double h) {
            if (border.width <= 0 || border.style == litehtml::border_style_none ||
                border.style == litehtml::border_style_hidden)
                return;
            setColor(context, border.color);
            cairo_rectangle(context, x, y, w, h);
            cairo_fill(context);
        };
        side(borders.top, box.x, box.y, box.width, borders.top.width);
        side(borders.bottom, box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width);
        side(borders.left, box.x, box.y, borders.left.width, box.height);
        // Measured inward from the outer edge: in a box from 0 to 100 a border of 3 starts at 97.
        side(borders.right, box.right() - borders.right.width, box.y, borders.right.width, box.height);
    }

    void set_caption(const char* caption) override { title = caption ? caption : ""; }
    void set_base_url(const char* baseURL) override {
        // Resolved against the base so far, so a relative base address works too; an empty one
        // changes nothing.
        if (baseURL && *baseURL) base = resolve(baseURL);
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}

    // Changes the text byte by byte, in place. The casts matter because toupper and tolower are
    // undefined for negative values, which a signed char gives for bytes outside ASCII.
    void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override {
        if (transform == litehtml::text_transform_uppercase)
            for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (transform == litehtml::text_transform_lowercase)
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }

    /// Outside style sheets are not fetched: the pages carry their styles.
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}

    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override {
        if (!drawing) return;
        // Each clip is a saved state, and Cairo intersects it with the one around it, so nested
        // clips only ever narrow the area.
        cairo_save(drawing);
        cairo_rectangle(drawing, pos.x, pos.y, pos.width, pos.height);
        cairo_clip(drawing);
        ++clips;
    }
    void del_clip() override {
        // A restore without its save would put the Cairo context into an error state, and nothing
        // more would be drawn.
        if (!drawing || clips == 0) return;
        cairo_restore(drawing);
        --clips;
    }

    // Both sides are 0 until the first paint(), and so also while the constructor parses the page.
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, width, height}; }
    std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null leaves the making of the element to the engine.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = width;
        media.height = media.device_height = height;
        media.color = 8;
        media.monochrome = 0;
        media.color_index = 256;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "ja";
        culture = "";
    }
};

namespace {

// Goes by the computed display and not by the tag, so a block styled as a table counts as well.
bool isTable(const litehtml::element& element) {
    const litehtml::style_display display = element.get_display();
    return display == litehtml::display_table || display == litehtml::display_inline_table;
}

/// How deep the tables nest as the page's styles lay them out, tables of cells that stand alone included.
int tableDepth(const litehtml::element::ptr& root) {
    int deepest = 0;
    // A list of elements still to visit, each with the number of tables around it, in place of
    // recursion: deeply nested markup then costs heap and not call stack. A table inside a cell of
    // another table gives 2.
    std::vector<std::pair<litehtml::element::ptr, int>> left{{root, 0}};
    while (!left.empty()) {
        // Moved out before the pop and before children are added, as either would leave a
        // reference into the vector dangling.
        auto [element, tables] = std::move(left.back());
        left.pop_back();
        tables += isTable(*element) ? 1 : 0;
        deepest = std::max(deepest, tables);
        for (std::size_t index = 0; index < element->get_children_count(); ++index)
            left.emplace_back(element->get_child(static_cast<int>(index)), tables);
    }
    return deepest;
}

}  // namespace

HtmlPage::HtmlPage(std::string url, std::string_view html) : url_(std::move(url)), engine_(std::make_unique<Engine>()) {
    // Set before parsing, because the engine resolves picture addresses while the document is
    // being made.
    engine_->base = url_;
    BoundedHtml bounded = boundHtml(html);
    if (bounded.error) {
        error_ = std::move(bounded.error);
        return;
    }
    // Parsing calls back into the engine, which fills title, base, pictureURLs and cut on the way.
    // Styles are applied here too, so the table check below can read each element's display before
    // any layout is done.
    engine_->document = litehtml::document::createFromUTF8(bounded.html.c_str(), engine_.get(), &engineContext());
    if (engine_->document && engine_->document->root() &&
        tableDepth(engine_->document->root()) > PageBounds::MAX_TABLE_DEPTH) {
        // A table's cells are laid out several times for each table around it: this page would take minutes.
        engine_->document.reset();
        // With the list empty, nobody is asked for pictures of a refused page, and setPicture()
        // turns all of them down.
        engine_->pictureURLs.clear();
        error_ = "the page's tables nest more than " + std::to_string(PageBounds::MAX_TABLE_DEPTH) + " deep";
        return;
    }
    // Read only after parsing, since load_image() may set the engine's flag during it.
    cut_ = bounded.cut || engine_->cut;
    std::string& title = engine_->title;
    const std::size_t first = title.find_first_not_of(" \t\r\n");
    // Trims both ends: in two spaces, "News" and a space, first is 2 and the last letter is at 5,
    // so 5 - 2 + 1 = 4 characters stay. A blank title is handled apart, since substr() throws for
    // npos.
    title = first == std::string::npos ? "" : title.substr(first, title.find_last_not_of(" \t\r\n") - first + 1);
}

HtmlPage::~HtmlPage() {
    // The document hands its fonts back to the engine as it goes.
    engine_->document.reset();
}

const std::string& HtmlPage::title() const {
    return engine_->title;
}

const std::vector<std::string>& HtmlPage::pictureURLs() const {
    return engine_->pictureURLs;
}

// Takes a picture once, and only for an address the page asked for. False also covers bytes that
// are not a PNG file or fail to decode; only a picture refused for its size marks the page as cut.
bool HtmlPage::setPicture(const std::string& url, std::string_view bytes) {
    if (std::ranges::find(engine_->pictureURLs, url) == engine_->pictureURLs.end() || engine_->pictures.contains(url))
        return false;
    // Checked on the header, because a small file can declare a huge picture and decoding would
    // allocate all of it.
    const auto size = pngSize(bytes);
    if (!size) return false;
    const auto [width, height] = *size;
    // The sides are bounded before they are multiplied: a header may give each as 2^32 - 1.
    const bool sidesFit =
        width > 0 && height > 0 && width <= PageBounds::MAX_PICTURE_SIDE && height <= PageBounds::MAX_PICTURE_SIDE;
    const long pixels = sidesFit ? width * height : 0;
    // Three limits: each side, the picture's own pixels, and the sum over the pictures already
    // accepted for this page.
    if (!sidesFit || pixels > PageBounds::MAX_PICTURE_PIXELS || picturePixels_ + pixels > PageBounds::MAX_PAGE_PIXELS) {
        cut_ = true;
        return false;
    }
    std::string_view rest = bytes;
    cairo::Surface surface(cairo_image_surface_create_from_png_stream(readBytes, &rest));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    // Counted only once decoding has worked, so a broken file uses up nothing and its address can
    // be tried again.
    picturePixels_ += pixels;
    // Nothing is redrawn here; the picture appears with the next paint().
    engine_->pictures[url] = std::move(surface);
    return true;
}

void HtmlPage::paint(int width, int height) {
    width = std::clamp(width, 1, PageBounds::MAX_PAINT_SIDE);
    height = std::clamp(height, 1, PageBounds::MAX_PAINT_SIDE);
    // The engine's sides start at 0 and the clamped ones are at least 1, so the first paint always
    // counts as a resize.
    const bool resized = engine_->width != width || engine_->height != height;
    // Set before media_changed() and render(), which ask the engine for the view's size through
    // its callbacks.
    engine_->width = paintedWidth_ = width;
    engine_->height = paintedHeight_ = height;
    // Opaque white under the page, and all there is to see when there is no document.
    pixels_.assign(static_cast<std::size_t>(width) * height, 0xFFFFFFFF);
    if (!engine_->document) return;
    // The page learns the size of its view only here, and its media queries follow it, as a browser's do.
    if (resized) engine_->document->media_changed();
    // Done on every paint, even at the same size, because pictures accepted since the last one
    // change the layout.
    engine_->document->render(width);
    // Cairo draws straight into pixels_, with rows of four bytes a pixel and no padding, so the
    // vector must not be resized while the surface lives.
    const cairo::Surface surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                                     CAIRO_FORMAT_ARGB32, width, height, 4 * width));
    const cairo::Context context(cairo_create(surface.get()));
    engine_->drawing = context.get();
    const litehtml::position clip(0, 0, width, height);
    engine_->document->draw(reinterpret_cast<litehtml::uint_ptr>(context.get()), 0, 0, &clip);
    while (engine_->clips > 0) engine_->del_clip();
    // Cleared only after the loop above, as del_clip() does nothing without a context. It must not
    // stay set, since the context is destroyed when this method returns.
    engine_->drawing = nullptr;
    // Makes Cairo finish any pending drawing, so that pixels_ can be read directly.
    cairo_surface_flush(surface.get());
}

int HtmlPage::contentHeight() const {
    // The pixels stand as the sign that paint() has run: without a layout the document has no
    // height to give.
    return engine_->document && !pixels_.empty() ? engine_->document->height() : 0;
}

std::string HtmlPage::linkAt(Point point) const {
    if (!engine_->document || pixels_.empty()) return "";
    // Rounded down, not cut off: -0.5 becomes -1 and stays outside the page, where a bare cast
    // would make it 0.
    const int x = static_cast<int>(std::floor(point.x));
    const int y = static_cast<int>(std::floor(point.y));
    // Starts at the innermost element under the point and climbs, so bold text inside a link finds
    // the link. The page is drawn from 0, 0 without scrolling, so page and view coordinates are
    // the same pair.
    for (litehtml::element::ptr element = engine_->document->root()->get_element_by_point(x, y, x, y); element;
         element = element->parent()) {
        const char* tag = element->get_tagName();
        if (tag && std::string_view(tag) == "a") {
            const char* href = element->get_attr("href");
            // An anchor without an address does not end the search; the climb goes on to its
            // parents.
            if (href && *href) return engine_->resolve(href);
        }
    }
    return "";
}

}  // namespace rt
