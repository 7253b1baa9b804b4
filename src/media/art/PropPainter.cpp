#include "media/art/Painters.h"
#include "media/art/Sketch.h"

namespace art {
namespace {

constexpr int COIN_LEVEL_MAX = 7;

/// Level 0 is one coin, face on. The others are heaps that grow with the level, from copper over silver to gold.
Picture paintCoins(int level) {
    constexpr Paint COPPER{0xC0703A, true}, SILVER{0xB4BCC6, true}, GOLD{0xE3B030, true};
    Sketch sketch(120, 120, 1.2);
    if (level == 0) {
        sketch.draw("B O 50 50 47 47; D/3%100 O 50 50 37 37; |D%100 M 50 24 L 57 43 76 50 57 57 50 76;",
                    bodyPalette(GOLD));
        return sketch.finish();
    }
    struct Stack {
        rt::Point foot;
        int fromLevel;
    };
    const Palette metal = bodyPalette(level <= 2 ? COPPER : level <= 4 ? SILVER : GOLD);
    for (const auto& [foot, fromLevel] : {Stack{{50, 74}, 1}, {{21, 82}, 3}, {{79, 83}, 4}, {{48, 88}, 6}}) {
        for (int coin = 0; coin < (level - fromLevel + 1) * 3 / 2; ++coin) {
            sketch.place({foot.x + coin % 3 - 1, foot.y - 6.5 * coin});
            sketch.draw("D O 0 3 18 7; B O 0 -1 18 7; D/0.8 O 0 -1 13 4.5;", metal);
        }
    }
    return sketch.finish();
}

/// Wainscot for the sides of a wide display. Its left edge meets the stage.
Picture paintSideStrip() {
    constexpr int WIDTH = 120, HEIGHT = 1320, PANEL = 220;
    Sketch sketch(WIDTH, HEIGHT);
    const Palette wood = bodyPalette({WALNUT});
    sketch.draw("K%70 R 0 0 12 1320 0; G%100 R 3 0 4 1320 0; H%35 R 3 0 1 1320 0;");
    for (int top = 0; top < HEIGHT; top += PANEL) {
        sketch.place({0, static_cast<double>(top)});
        sketch.draw(
            "K%45 R 24 12 84 196 4; B R 30 18 72 184 3; G/1%45 R 38 26 56 168 2;"
            "G%70 M 66 88 72 104 82 110 72 116 66 132 60 116 50 110 60 104;",
            wood);
    }
    return sketch.finish(mix(WALNUT, INK, 0.35));
}

/// The app wall's backdrop: a walnut board with a brass frame, laid out for the stage.
Picture paintWallBackdrop() {
    Sketch sketch(640, 1120);
    const Palette wood = bodyPalette({WALNUT});
    sketch.draw("K%60 R 0 0 640 1120 0; B%100 R 6 6 628 1108 10; G/3 R 14 14 612 1092 8; L%25 R 20 20 600 70 6;", wood);
    return sketch.finish(mix(WALNUT, INK, 0.4));
}

/// The app wall's close button: a round brass button with a cross.
Picture paintWallCloseButton() {
    Sketch sketch(72, 72, 0.72);
    sketch.draw("K%40 O 52 54 44 44; B O 50 50 44 44; D/2 O 50 50 36 36; K/9 M 32 32 68 68; K/9 M 68 32 32 68;",
                bodyPalette({BRASS, true}));
    return sketch.finish();
}

/// The app wall's title plate.
Picture paintWallTitle() {
    Sketch sketch(420, 72);
    sketch.draw("K%45 R 4 6 416 66 12; B R 0 0 414 64 12; G/2 R 6 6 402 52 9;", bodyPalette({WALNUT}));
    sketch.write("おすすめアプリ", {207, 32}, 36, BRASS);
    return sketch.finish();
}

}  // namespace

Picture paintProp(std::string_view name) {
    if (name == "OBI_IMG") return paintSideStrip();
    if (name == "JishaHikei") return paintWallBackdrop();
    if (name == "JishaCloseBtn") return paintWallCloseButton();
    if (name == "JishaTitle") return paintWallTitle();
    const auto level = numberIn(name, "Coin_");
    return level && *level <= COIN_LEVEL_MAX ? paintCoins(*level) : nullptr;
}

}  // namespace art
