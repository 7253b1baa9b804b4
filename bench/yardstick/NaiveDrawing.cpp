// The yardstick of the renderer: the benchmark scene drawn whole on every frame with plain Cairo and Pango calls, as a
// straightforward program would draw it, with none of the renderer's partial redraws and stored pictures. Each
// benchmark here runs the same logic as its namesake in RuntimeBench.cpp, so the two differ only in the drawing.

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include "../BenchScene.h"
#include "platform/render/Cairo.h"
#include "support/Headless.h"

namespace {

using namespace rt;
using namespace bench;

// Replaces the context's matrix instead of multiplying into it, so callers must pass the full
// transform to the picture, already combined with that of any parent.
void setMatrix(cairo_t* context, const Matrix& m) {
    const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(context, &matrix);
}

/// The font settings of the game, so that both drawings show the same glyphs.
PangoContext* textContext() {
    // Made on the first call and shared by every layout afterwards; it is kept until the program
    // ends. Pango copies the font options, so they can be destroyed straight after being set.
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_context_set_language(made, pango_language_from_string("ja"));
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

/// Draws the whole scene into its own picture.
class NaiveDrawing {
public:
    // Keeps a reference to the scene, which must outlive this object. Layouts are made once, one
    // for each text present now, so the scene must not gain rows or texts later.
    explicit NaiveDrawing(const Scene& scene)
        : scene_(scene),
          picture_(Stage::WIDTH, Stage::HEIGHT, false),
          icon_(cairo::surfaceOf(*scene.icons[0]->bitmapData())) {
        PangoFontDescription* font = pango_font_description_from_string(TextFormat::DEFAULT_FACE);
        // An absolute size is in device units, so the 22 does not depend on the font map's
        // resolution.
        pango_font_description_set_absolute_size(font, 22 * PANGO_SCALE);
        for (std::size_t i = 0; i < scene.texts.size(); ++i) {
            PangoLayout* layout = pango_layout_new(textContext());
            pango_layout_set_font_description(layout, font);
            layouts_.emplace_back(layout, "");
        }
        pango_font_description_free(font);
    }
    // Each layout holds one reference that the destructor drops; a copy would drop it a second
    // time.
    NaiveDrawing(const NaiveDrawing&) = delete;
    ~NaiveDrawing() {
        for (auto& [layout, text] : layouts_) g_object_unref(layout);
    }

    void draw() {
        const cairo::Context owned = cairo::contextOn(picture_);
        cairo_t* context = owned.get();
        cairo_set_source_rgb(context, 0x2E / 255.0, 0x1D / 255.0, 0x12 / 255.0);
        cairo_paint(context);

        for (const Bitmap* icon : scene_.icons) {
            // The matrix has to be in place before the source is set, because Cairo fixes a
            // source's position by the matrix current at that moment.
            setMatrix(context, icon->matrix());
            cairo_set_source_surface(context, icon_.get(), 0, 0);
            // The filter belongs to the pattern that the line above has just created, so it must
            // be set again for each icon.
            cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
            cairo_paint_with_alpha(context, icon->alpha());
        }

        const Matrix list = scene_.list->matrix();
        // The save and restore confine the rounded clip to the list. Cairo keeps a clip in device
        // space, so it holds while drawRow replaces the matrix.
        cairo_save(context);
        setMatrix(context, scene_.list->maskToLocal().then(list));
        cairo_new_path(context);
        const double radius = 12;
        const double x = 40, y = 100, width = 560, height = 900;
        // Cairo joins consecutive arcs with straight edges, so four corners make the whole
        // outline. This one is centred on (588, 112), from 40 + 560 - 12 and 100 + 12.
        cairo_arc(context, x + width - radius, y + radius, radius, -M_PI / 2, 0);
        cairo_arc(context, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
        cairo_arc(context, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
        cairo_arc(context, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
        cairo_close_path(context);
        cairo_clip(context);
        for (std::size_t i = 0; i < scene_.rows.size(); ++i) drawRow(context, i, scene_.rows[i]->matrix().then(list));
        cairo_restore(context);
        benchmark::DoNotOptimize(picture_.pixels().data());
    }

private:
    void drawRow(cairo_t* context, std::size_t index, const Matrix& transform) {
        const double alpha = scene_.rows[index]->alpha();
        setMatrix(context, transform);
        cairo_rectangle(context, 0, 0, 560, 30);
        cairo_set_source_rgba(context, 0xF1 / 255.0, 0xE3 / 255.0, 0xC0 / 255.0, alpha);
        cairo_fill(context);

        const TextField& field = *scene_.texts[index];
        // The same index picks the row, its text and its layout. Markup is parsed again only when
        // the text differs from the one last laid out.
        auto& [layout, shown] = layouts_[index];
        // The rows read "name　鑑定額 value", the value part in red.
        if (const std::string text = field.text(); text != shown) {
            shown = text;
            // A byte offset at which both substr calls split the text. The label must be present:
            // with npos the second substr throws std::out_of_range.
            const std::size_t red = text.find("鑑定額");
            const std::string markup =
                text.substr(0, red) + "<span foreground='#C0172C'>" + text.substr(red) + "</span>";
            pango_layout_set_markup(layout, markup.c_str(), -1);
        }
        // Clips only ever shrink by intersection, so without the restore below the next row would
        // be cut to this one's text box.
        cairo_save(context);
        setMatrix(context, field.matrix().then(transform));
        cairo_rectangle(context, 0, 0, 560, 32);
        cairo_clip(context);
        // A translucent text is drawn opaque into a group and then faded as one picture; an opaque
        // one skips the cost of the temporary surface.
        if (alpha < 1) cairo_push_group(context);
        cairo_set_source_rgb(context, 0, 0, 0);
        // The point is the left end of the baseline, not the top of the line. Black applies to the
        // glyphs outside the coloured span.
        cairo_move_to(context, TextField::GUTTER, TextField::GUTTER + 22);
        pango_cairo_show_layout_line(context, pango_layout_get_line_readonly(layout, 0));
        if (alpha < 1) {
            cairo_pop_group_to_source(context);
            cairo_paint_with_alpha(context, alpha);
        }
        cairo_restore(context);
    }

    const Scene& scene_;
    BitmapData picture_;
    cairo::Surface icon_;
    // By text index: the owned layout, and the text it was last given, empty at first.
    std::vector<std::pair<PangoLayout*, std::string>> layouts_;
};

/// Steps the game and draws naively; `change` runs before each frame, with its number.
template <class Change>
void runNaiveFrames(benchmark::State& state, bool tweened, Change change) {
    // Destruction runs in reverse, so the drawing goes before the scene it refers to, and the
    // scene before the game.
    Headless game;
    Scene scene = buildScene(game.runtime->stage(), tweened);
    NaiveDrawing drawing(scene);
    int frame = 0;
    for (auto _ : state) {
        // The change comes before the step, and the drawing last, so it shows the state that both
        // have left. All three are timed; the setup above the loop is not.
        change(scene, ++frame);
        game.driver->step();
        drawing.draw();
    }
}

void NaiveBusyFrame(benchmark::State& state) {
    runNaiveFrames(state, true, [](Scene&, int) {});
}
BENCHMARK(NaiveBusyFrame)->Unit(benchmark::kMillisecond);

void NaiveBusyFrameWithEveryTextChanging(benchmark::State& state) {
    // Setting the texts on each frame makes drawRow parse the markup again for every row whose
    // string has changed.
    runNaiveFrames(state, true, [](Scene& scene, int frame) {
        for (std::size_t i = 0; i < scene.texts.size(); ++i)
            scene.texts[i]->setHtmlText(rowText(static_cast<int>(i), frame));
    });
}
BENCHMARK(NaiveBusyFrameWithEveryTextChanging)->Unit(benchmark::kMillisecond);

void NaiveEveryObjectMoving(benchmark::State& state) {
    runNaiveFrames(state, false, [](Scene& scene, int frame) { moveEverything(scene, frame, false); });
}
BENCHMARK(NaiveEveryObjectMoving)->Unit(benchmark::kMillisecond);

void NaiveWorstFrame(benchmark::State& state) {
    runNaiveFrames(state, false, [](Scene& scene, int frame) { moveEverything(scene, frame, true); });
}
BENCHMARK(NaiveWorstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
