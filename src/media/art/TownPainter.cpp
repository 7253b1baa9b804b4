#include <array>
#include <cmath>

#include "media/art/Painters.h"
#include "media/art/Sketch.h"

namespace art {
namespace {

constexpr int STAGE_WIDTH = 640;
constexpr int STAGE_HEIGHT = 1120;
constexpr int AREA_COUNT = 5;
constexpr int GOMI = 6;
constexpr int LOCKED = 10;

/// A district's look: its sky from top to horizon, its ground, and the walls and roofs of its houses.
struct AreaLook {
    rt::Rgb skyTop, skyLow, ground, groundLine;
    std::array<rt::Rgb, 3> walls;
    rt::Rgb roof;
};

// clang-format off
constexpr std::array<AreaLook, AREA_COUNT + 1> LOOKS{{
    {},
    {0x7D6A5C, 0xD9B48A, 0x6E5B49, 0x5A4A3B, {0x8C6E52, 0x9A8062, 0x7A6452}, 0x4E3B2E},  // the slums at dusk
    {0x6FA8D6, 0xDCEBF2, 0x9C9284, 0x857B6E, {0xB0563A, 0xC98C5A, 0xA4704E}, 0x5B2E22},  // the city
    {0x8CCBE8, 0xE6F4F8, 0x8C6B45, 0x6F5334, {0xE8E2D4, 0x6E9BB4, 0xD9C9A8}, 0x2F5E7A},  // the harbour
    {0x9CC9EE, 0xF3EEDD, 0xCFC4A8, 0xB4A98E, {0xEDE0BE, 0xE2D3B5, 0xF2E8D2}, 0x3C5A48},  // the nobles' street
    {0x120E22, 0x46305E, 0x2E2838, 0x241F2C, {0x5B3F6E, 0x4A3A5A, 0x6A4A4A}, 0x2A1E34},  // the black market at night
}};
// clang-format on

rt::Graphics& fillRect(rt::Graphics& graphics, rt::Rgb color, double x, double y, double width, double height,
                       double alpha = 1) {
    graphics.beginFill(color, alpha);
    graphics.drawRect(x, y, width, height);
    graphics.endFill();
    return graphics;
}

void fillGradient(rt::Graphics& graphics, rt::Rgb top, rt::Rgb bottom, double y, double height) {
    graphics.beginGradientFill({false, {0, y}, {0, y + height}, {{0, top}, {1, bottom}}});
    graphics.drawRect(0, y, STAGE_WIDTH, height);
    graphics.endFill();
}

/// The street behind a district's houses: sky, far roofs, the pavement. The houses stand on the line y 520.
Picture paintStreet(int area) {
    const AreaLook& look = LOOKS[area];
    constexpr double HORIZON = 520;
    Sketch sketch(STAGE_WIDTH, STAGE_HEIGHT);
    rt::Graphics& graphics = sketch.graphics();
    fillGradient(graphics, look.skyTop, look.skyLow, 0, HORIZON);
    if (area == 5) {
        for (int star = 0; star < 40; ++star) {
            fillRect(graphics, 0xFFF4D0, (star * 137) % STAGE_WIDTH, 20 + (star * 71) % 300, 2, 2,
                     0.4 + star % 3 * 0.2);
        }
        graphics.beginFill(0xF4E8B0);
        graphics.drawCircle(330, 200, 34);
        graphics.endFill();
        graphics.beginFill(look.skyTop);
        graphics.drawCircle(316, 190, 30);
        graphics.endFill();
    }
    if (area == 3) {
        fillRect(graphics, 0x2F6E94, 0, 360, STAGE_WIDTH, 160);
        for (int wave = 0; wave < 12; ++wave)
            fillRect(graphics, 0xBFE3F2, wave * 56 + (wave % 2) * 20, 380 + wave % 4 * 30, 30, 3, 0.7);
        // a ship on the horizon
        graphics.beginFill(0x4A3624);
        graphics.drawPolygon(std::array<rt::Point, 4>{{{60, 380}, {200, 380}, {180, 410}, {80, 410}}});
        graphics.endFill();
        fillRect(graphics, 0x4A3624, 128, 290, 4, 90);
        graphics.beginFill(0xF3E6C6);
        graphics.drawPolygon(std::array<rt::Point, 3>{{{134, 296}, {134, 372}, {190, 372}}});
        graphics.endFill();
    }
    // Far roofs: a ragged line of darker houses that gives the street its depth.
    const rt::Rgb far = mix(look.skyLow, look.roof, 0.55);
    graphics.beginFill(far, area == 3 ? 0 : 1);
    graphics.moveTo(0, HORIZON);
    for (int x = 0; x <= STAGE_WIDTH; x += 40) {
        const double top = HORIZON - 150 - ((x * 7919) % 97);
        graphics.lineTo(x, top + 18);
        graphics.lineTo(x + 20, top);
        graphics.lineTo(x + 40, top + 18);
    }
    graphics.lineTo(STAGE_WIDTH, HORIZON);
    graphics.endFill();
    // The pavement, in rows of stones that narrow towards the houses.
    fillGradient(graphics, look.groundLine, look.ground, HORIZON, STAGE_HEIGHT - HORIZON);
    graphics.lineStyle(2, look.groundLine, 0.6);
    for (int row = 0; row < 14; ++row) {
        const double y = HORIZON + 12 + row * row * 3.2 + row * 8;
        graphics.moveTo(0, y);
        graphics.lineTo(STAGE_WIDTH, y);
        const double step = 40 + row * 8;
        for (double x = (row % 2) * step / 2; x < STAGE_WIDTH; x += step) {
            graphics.moveTo(x, y);
            graphics.lineTo(x, y + 8 + row * 2.5);
        }
    }
    graphics.lineStyle();
    return sketch.finish(look.ground);
}

/// A house of the street, 200 × 260, standing on its bottom edge. Kinds 1..3 are the shops, 4 the appraisal
/// office, 5..7 the houses between them.
Picture paintHouse(int area, int kind) {
    const AreaLook& look = LOOKS[area];
    Sketch sketch(200, 260, 2);
    const bool office = kind == 4;
    const Palette walls = bodyPalette({office ? 0x6B4A2E : look.walls[(kind - 1) % 3]});
    Palette roof = bodyPalette({office ? 0x2E1D12 : look.roof});
    // clang-format off
    sketch.draw("B R 10 40 80 90 1;", walls);
    if (office) {
        sketch.draw("|B M 50 14 L 96 44 4 44; G/1.5 M 8 44 92 44; =G%100 O 50 30 6 6; K%100 O 50 30 3.5 3.5;", roof);
        sketch.draw("=H%70 R 18 56 18 22 1; =W R 17 55 20 24 1; K/1 M 27 55 27 79; K/1 M 17 66 37 66;"
                    "W R 38 82 24 48 1; G%100 O 57 106 1.5 1.5; G R 6 126 88 4 0;", walls);
    } else if (kind <= 3) {
        sketch.draw("|B M 50 8 L 98 42 2 42;", roof);
        sketch.draw("=H%55 R 17 52 22 20 1; =K/0.8 M 28 52 28 72; W R 36 84 28 46 1; K%40 R 36 84 28 6 0;"
                    "H%60 R 14 86 18 20 0; =L/2 M 10 80 90 80;", walls);
        // awning in stripes
        sketch.draw("D M 8 78 L 92 78 96 86 4 86 Z;", bodyPalette({kind == 1 ? 0xB8322Au : kind == 2 ? 0x2F6A4Au : 0x2E4E8Au}));
    } else {
        sketch.draw("|B M 50 18 L 94 42 6 42;", roof);
        sketch.draw("=H%45 R 18 54 16 16 1; =H%45 R 18 84 16 16 1; H%45 R 42 54 16 16 1; W R 42 96 16 34 1;", walls);
    }
    // clang-format on
    return sketch.finish();
}

/// The appraiser as the street shows him: hat, coat and a bag, 80 × 140, standing on the bottom edge.
Picture paintWalker() {
    Sketch sketch(80, 140, 0.8);
    // clang-format off
    sketch.draw("|B M 50 60 L 72 66 78 150 50 150; =K R 30 150 14 20 3; |T M 50 30 Q 66 30 66 46 Q 66 62 50 62;"
                "|K M 50 10 L 68 12 70 32 84 34 84 38 50 38; G/3 M 18 36 82 36; A R 66 90 22 26 4; =G%100 O 50 80 2 2 O 50 96 2 2;",
                {{'B', {0x3E4E6E}}, {'D', {0x2A3650}}, {'T', {0xF0C8A0}}, {'A', {0x7A4A24}}});
    // clang-format on
    return sketch.finish();
}

/// The world map: five districts round a river, and the dump at the edge of the city.
Picture paintMap() {
    constexpr int WIDTH = 760, HEIGHT = 1000;
    Sketch sketch(WIDTH, HEIGHT);
    rt::Graphics& graphics = sketch.graphics();
    graphics.beginGradientFill({true, {380, 480}, {380, 1100}, {{0, 0xEBDDB4}, {1, 0xB89A62}}});
    graphics.drawRect(0, 0, WIDTH, HEIGHT);
    graphics.endFill();
    // the sea in the south-east, and the river that runs into it
    graphics.beginFill(0x6E9FB4);
    graphics.moveTo(WIDTH, 560);
    graphics.curveTo(560, 640, 600, HEIGHT);
    graphics.lineTo(WIDTH, HEIGHT);
    graphics.endFill();
    graphics.lineStyle(34, 0x7FAFC2);
    graphics.moveTo(-10, 260);
    graphics.curveTo(300, 300, 360, 520);
    graphics.curveTo(420, 700, 640, 760);
    graphics.lineStyle();
    // roads between the districts
    graphics.lineStyle(10, 0x9C7A48, 0.8);
    const std::array<rt::Point, 6> places{{{200, 760}, {420, 600}, {560, 820}, {480, 330}, {220, 260}, {180, 540}}};
    for (std::size_t from = 0; from + 1 < places.size(); ++from) {
        graphics.moveTo(places[from].x, places[from].y);
        graphics.lineTo(places[from + 1].x, places[from + 1].y);
    }
    graphics.moveTo(places[0].x, places[0].y);
    graphics.lineTo(places[5].x, places[5].y);
    graphics.lineStyle();
    // trees
    for (int tree = 0; tree < 36; ++tree) {
        const double x = (tree * 211) % WIDTH, y = (tree * 127) % HEIGHT;
        graphics.beginFill(0x6E7F46, 0.85);
        graphics.drawCircle(x, y, 9 + tree % 3 * 2);
        graphics.endFill();
    }
    // the old paper's edge
    graphics.lineStyle(14, 0x8A6A2F, 0.5);
    graphics.drawRect(7, 7, WIDTH - 14, HEIGHT - 14);
    graphics.lineStyle();
    return sketch.finish(0xC9AE78);
}

/// A map icon, 120 × 120 around its centre: a medallion with a little skyline; the locked one is grey with a lock.
Picture paintMapIcon(int kind) {
    Sketch sketch(120, 120, 1.2);
    if (kind == LOCKED) {
        sketch.draw(
            "S O 50 50 46 46; K%35 O 50 50 38 38; S/6 M 38 50 Q 38 26 50 26 Q 62 26 62 50; G R 32 46 36 28 4; K%100 O "
            "50 58 4 4;",
            bodyPalette({0x8A8A8A}));
        return sketch.finish();
    }
    const rt::Rgb colors[] = {0, 0x8C6E52, 0xB0563A, 0x3F7EA0, 0xC9A24B, 0x5B3F6E, 0x6E7F46};
    sketch.draw("G O 50 50 46 46;", {{'G', {BRASS, true}}});
    sketch.draw("B O 50 50 38 38;", bodyPalette({colors[kind]}));
    if (kind == GOMI) {
        sketch.draw("W M 22 72 L 36 44 52 54 66 38 80 72 Z; K%60 R 40 60 10 8 1; H%70 O 64 58 4 3;", {});
    } else {
        sketch.draw("=H%85 R 26 46 14 28 1; H%85 R 43 34 14 40 1; =H%85 M 24 46 L 33 36 42 46 Z; K%60 R 47 60 6 14 0;",
                    {});
    }
    return sketch.finish();
}

/// The dump: heaps of junk under a grey sky, a shed and its keeper's sign.
Picture paintDump() {
    Sketch sketch(STAGE_WIDTH, STAGE_HEIGHT);
    rt::Graphics& graphics = sketch.graphics();
    fillGradient(graphics, 0x6C6E72, 0xC8BCA4, 0, 560);
    fillGradient(graphics, 0x7A6A52, 0x54473A, 560, STAGE_HEIGHT - 560);
    const std::array<rt::Rgb, 5> junk{0x8A7458, 0x6E6A64, 0x9C6A3A, 0x5A6E72, 0x7A5A4A};
    for (int heap = 0; heap < 3; ++heap) {
        const double x = 110 + heap * 210, top = 780 + (heap % 2) * 50;
        graphics.beginFill(mix(junk[heap], INK, 0.2));
        graphics.moveTo(x - 170, 990);
        graphics.curveTo(x - 60, top - 40, x, top);
        graphics.curveTo(x + 70, top - 30, x + 170, 990);
        graphics.endFill();
        for (int piece = 0; piece < 14; ++piece) {
            const double px = x - 110 + (piece * 37) % 220, py = top + 40 + (piece * 53) % 150;
            graphics.beginFill(junk[piece % junk.size()]);
            if (piece % 3 == 0)
                graphics.drawCircle(px, py, 9 + piece % 4 * 3);
            else
                graphics.drawRect(px, py, 16 + piece % 5 * 5, 10 + piece % 3 * 6);
            graphics.endFill();
        }
    }
    // the keeper's shed
    sketch.place({60, 150}, 1.2);
    sketch.draw("W R 0 20 110 70 1; |K%80 M 55 0 L 118 24 -8 24; K%70 R 40 50 30 40 1; G R 10 30 34 16 2;",
                bodyPalette({0x7A5A3A}));
    sketch.place();
    return sketch.finish(0x54473A);
}

/// The lucky bag, 160 × 160: a knotted cloth bag with a red tag.
Picture paintLuckyBag() {
    Sketch sketch(160, 160, 1.6);
    sketch.draw(
        "|B M 50 30 Q 90 40 86 74 Q 84 96 50 96; |D M 50 18 L 60 20 58 32 50 32; A R 60 50 22 16 3; G/2 M 42 32 58 32;",
        {{'B', {0xC9A24B}}, {'D', {0x8A6A2F}}, {'A', {0xC0172C}}});
    sketch.write("福", {71, 58}, 12, 0xFFFFFF);
    return sketch.finish();
}

}  // namespace

Picture paintTown(std::string_view name) {
    if (const auto area = numberIn(name, "Street_"); area && *area >= 1 && *area <= AREA_COUNT)
        return paintStreet(*area);
    for (int area = 1; area <= AREA_COUNT; ++area) {
        const std::string prefix = "House_" + std::to_string(area) + "_";
        if (const auto kind = numberIn(name, prefix); kind && *kind >= 1 && *kind <= 7) return paintHouse(area, *kind);
    }
    if (const auto kind = numberIn(name, "MapIcon_"); kind && ((*kind >= 1 && *kind <= GOMI) || *kind == LOCKED)) {
        return paintMapIcon(*kind);
    }
    if (name == "Map_BG") return paintMap();
    if (name == "Walker") return paintWalker();
    if (name == "Gomi_BG") return paintDump();
    if (name == "Fukubukuro") return paintLuckyBag();
    return nullptr;
}

}  // namespace art
