/*
 * Builds a fixed scene on a stage and, on request, moves all of it by frame number. buildScene
 * fills the stage and returns a Scene of handles, which moveEverything then uses to pose the
 * objects. Motion comes either from looping tweens set up while building or from moveEverything;
 * both write the same properties, so build with tweened false before calling the latter.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/Boxes.h"

/// The scene of the runtime's benchmarks, which the naive drawing draws too.
namespace bench {

using namespace rt;

inline std::shared_ptr<BitmapData> makeIcon() {
    Shape disc;
    disc.graphics.beginFill(0xC9A24B, 0.9);
    disc.graphics.drawCircle(32, 32, 31);
    auto icon = std::make_shared<BitmapData>(64, 64);
    icon->draw(disc);
    return icon;
}

// The amount depends on both arguments: row 2 at frame 3 gives 2400 + 21 = 2421. A new frame
// number therefore changes the string in every row.
inline std::string rowText(int row, int frame) {
    return "古びた銀の懐中時計　<font color='#C0172C'>鑑定額 " + std::to_string(1200 * row + 7 * frame) + "</font>";
}

/// A full-screen backdrop, 138 icons, and 30 rows of Japanese text in a list with a rounded mask: 201 objects.
struct Scene {
    // The raw pointers refer to objects added under the stage, so they must not outlive it.
    // texts[i] is the field inside rows[i].
    std::vector<Bitmap*> icons;
    std::vector<Sprite*> rows;
    std::vector<TextField*> texts;
    Sprite* list;
    std::shared_ptr<Shape> mask;
};

/// With tweens, the list scrolls, and a fifth of the icons slide and fade or turn.
inline Scene buildScene(Stage& stage, bool tweened = true) {
    Scene scene;
    stage.addNew<Bitmap>(std::make_shared<BitmapData>(Stage::WIDTH, Stage::HEIGHT, true, 0xFF2E1D12));
    const auto icon = makeIcon();
    for (int i = 0; i < 138; ++i) {
        Bitmap& bitmap = *scene.icons.emplace_back(&stage.addNew<Bitmap>(icon, true));
        // Ten columns, filled row by row: icon 137 lands at x = 448, y = 1040.
        const double x = i % 10 * 64;
        bitmap.setPosition(x, i / 10 * 80);
        if (i % 5 != 0 || !tweened) continue;
        const Placement end = i % 10 == 0 ? Placement{.x = x + 100, .alpha = 0.3} : Placement{.rotation = 360};
        // The leading set restores the start values, so each round of the loop repeats the same
        // motion.
        tween::loop(tween::serial({tween::set(bitmap, {.x = x, .rotation = 0, .alpha = 1}), tween::to(bitmap, end, 2)}))
            ->play();
    }

    scene.list = &stage.addNew<Sprite>();
    for (int i = 0; i < 30; ++i) {
        Sprite& row = *scene.rows.emplace_back(&addBox(*scene.list, "row", {40, 100 + i * 32.0, 560, 30}, 0xF1E3C0));
        scene.texts.push_back(&row.addNew<TextField>(TextFormat{.size = 22}, 560, 32));
        scene.texts.back()->setHtmlText(rowText(i, 0));
    }
    scene.mask = std::make_shared<Shape>();
    scene.mask->graphics.beginFill(0);
    // The mask ends at y = 1000 and the last row at 1058, so the 60-pixel scroll lifts that row to
    // 998, just inside.
    scene.mask->graphics.drawRoundRect(40, 100, 560, 900, 24);
    scene.list->setMask(scene.mask);
    if (tweened)
        tween::loop(tween::serial({tween::to(*scene.list, {.y = -60}, 1), tween::to(*scene.list, {.y = 0}, 1)}))
            ->play();
    return scene;
}

inline  /// Every object moves, turns, grows and fades, each its own way; the list and its mask move too.
    void
    moveEverything(Scene& scene, int frame, bool texts) {
    // Poses derive from the frame number alone and never accumulate, so equal numbers give equal
    // pictures.
    const double t = frame / 24.0;
    for (std::size_t i = 0; i < scene.icons.size(); ++i) {
        Bitmap& icon = *scene.icons[i];
        const double phase = t * 2 + i * 0.37;
        icon.setPosition(i % 10 * 64 + 20 * std::sin(phase), i / 10 * 80 + 20 * std::cos(phase));
        icon.setRotation(std::fmod(90 * t + i * 13, 360));
        icon.setScale(0.8 + 0.3 * std::sin(phase));
        icon.setAlpha(0.6 + 0.4 * std::cos(phase));
    }
    for (std::size_t i = 0; i < scene.rows.size(); ++i) {
        Sprite& row = *scene.rows[i];
        row.setPosition(10 * std::sin(t * 3 + i), 2 * std::cos(t * 3 + i));
        row.setAlpha(0.8 + 0.2 * std::sin(t + i));
        if (!texts) continue;
        TextField& text = *scene.texts[i];
        text.setHtmlText(rowText(static_cast<int>(i), frame));
        text.setScale(0.9 + 0.3 * std::sin(t * 2 + i));
        text.setRotation(8 * std::sin(t * 2 + i));
    }
    // The absolute value keeps the list between -60 and 0, the range that the tween covers.
    scene.list->setY(-60 * std::abs(std::sin(t)));
    scene.mask->setPosition(20 * std::sin(t), 30 * std::cos(t));
}

}  // namespace bench
