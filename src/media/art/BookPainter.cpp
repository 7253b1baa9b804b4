/*
 * Paints the covers and paper sheets of the catalogue book. paintBook chooses a painter by the
 * picture's name, and answers null for a name or category it does not know. Each painter starts
 * from agedSheet, adds its ornament, shades the bound edge and ends by handing the ground colour
 * to finish.
 */
#include "media/art/Painters.h"
#include "media/art/Silhouette.h"
#include "state/Pro.h"

namespace art {
namespace {

constexpr int WIDTH = 554;
constexpr int HEIGHT = 450;

/// By category; the boards of BookUnderMC match them.
constexpr rt::Rgb LEATHERS[] = {WALNUT,   0x8A4A1C, 0x6E1F2E, 0x24565E, 0x27406E, 0x3E4650,
                                0x5A2A66, 0x4E3620, 0x8A6A1E, 0x2F5A34, 0x22223E};

enum class Spine { Left, Right };

/// The curve of a sheet towards its binding.
void shadeSpine(Sketch& sketch, Spine spine) {
    constexpr double REACH = 34;
    const double from = spine == Spine::Left ? 0 : WIDTH;
    const double to = spine == Spine::Left ? REACH : WIDTH - REACH;
    // Returns to the sheet's own origin, since callers may have moved or scaled it for an
    // ornament.
    sketch.place();
    sketch.graphics().beginGradientFill({false, {from, 0}, {to, 0}, {{0, INK, 0.45}, {0.3, INK, 0.14}, {1, INK, 0}}});
    // The gradient runs inwards from the bound edge, so on the right `from` is 554 and `to` is
    // 520, and the rectangle has to start at the smaller.
    sketch.graphics().drawRect(std::min(from, to), 0, REACH, HEIGHT);
    sketch.graphics().endFill();
}

/// Darkens a sheet towards its edges, and draws the line that sets it off from the sheet beneath.
Sketch agedSheet(rt::Rgb stain, double strength) {
    Sketch sketch(WIDTH, HEIGHT);
    rt::Graphics& graphics = sketch.graphics();
    graphics.lineStyle(2, INK, 0.5);
    // The radius reaches from the centre to a corner, about 357 units, so the middle stays
    // unstained for about 161 units and only the corners get the full strength.
    graphics.beginGradientFill({true, {WIDTH / 2.0, HEIGHT / 2.0}, {0, 0}, {{0.45, stain, 0}, {1, stain, strength}}});
    graphics.drawRect(0, 0, WIDTH, HEIGHT);
    graphics.endFill();
    graphics.lineStyle();
    return sketch;
}

Sketch tooledLeather(Spine spine) {
    Sketch sketch = agedSheet(INK, 0.55);
    sketch.draw("G/3%100 R 30 22 494 406 6; G/1%80 R 39 31 476 388 3;");
    // The corners of the inner frame above: 39 + 476 = 515 and 31 + 388 = 419.
    for (const rt::Point corner : {rt::Point{39, 31}, {515, 31}, {39, 419}, {515, 419}}) {
        sketch.place(corner);
        sketch.draw("G M 0 -18 6 -6 18 0 6 6 0 18 -6 6 -18 0 -6 -6; K%60 O 0 0 3 3;");
    }
    shadeSpine(sketch, spine);
    return sketch;
}

void drawCompassRose(Sketch& sketch, const Palette& palette) {
    // The rose is drawn around 50, 50 and doubled, so stepping back by 100 puts its heart at the
    // sheet's centre.
    sketch.place({WIDTH / 2.0 - 100, HEIGHT / 2.0 - 100}, 2);
    sketch.draw(
        "B/0.6%45 O 50 50 34 34 O 50 50 30 30; |B%30 M 50 4 L 57 43 96 50 57 57 50 96;"
        "|B%20 M 50 42 L 70 30 58 50 70 70 50 58;",
        palette);
}

Picture paintCover(int category) {
    // Not checked here: paintBook's range test guards it, and LEATHERS needs an entry for every
    // category up to CATEGOLY_COUNT.
    const rt::Rgb leather = LEATHERS[category];
    Sketch sketch = tooledLeather(Spine::Left);
    sketch.draw(
        "K%35 O 277 196 92 92; G/3%100 O 277 196 92 92; G/1%70 O 277 196 99 99;"
        "K%40 R 92 316 370 70 8; G/1.5 R 92 316 370 70 8; G/1%80 M 92 68 170 68 M 384 68 462 68;");
    // A silhouette fills a square of 100 units. At 1.3 its half is 65, which centres it across the
    // medallion; 69 lifts it 4 units above the middle.
    sketch.place({277 - 65, 196 - 69}, 1.3);
    sketch.draw(Silhouette::of(category).script, Silhouette::palette({BRASS, true}, leather));
    sketch.write("鑑定カタログ", {277, 67}, 26, BRASS);
    sketch.write(Pro::CATEGOLY_NAME_ARR[category], {277, 350}, 44, PARCHMENT);
    return sketch.finish(leather);
}

Picture paintBackCover() {
    Sketch sketch = tooledLeather(Spine::Right);
    drawCompassRose(sketch, {{'B', {BRASS}}});
    return sketch.finish(WALNUT);
}

Picture paintPaper(Spine spine) {
    constexpr rt::Rgb STAIN = 0xA87838;
    Sketch sketch = agedSheet(STAIN, 0.3);
    sketch.draw("W/1.5%55 R 14 10 526 430 4;");
    if (spine == Spine::Right) drawCompassRose(sketch, {{'B', {WALNUT}}});
    shadeSpine(sketch, spine);
    return sketch.finish(spine == Spine::Left ? PARCHMENT : mix(PARCHMENT, STAIN, 0.18));
}

}  // namespace

Picture paintBook(std::string_view name) {
    if (name == "Page_Omote") return paintPaper(Spine::Left);
    if (name == "Page_Ura") return paintPaper(Spine::Right);
    if (name == "Catalog_Ura") return paintBackCover();
    const auto category = numberIn(name, "Catalog_Omote_");
    // An empty optional compares less than 0, so a name without a number fails the first test and
    // is never dereferenced.
    return category > 0 && category <= Pro::CATEGOLY_COUNT ? paintCover(*category) : nullptr;
}

}  // namespace art
