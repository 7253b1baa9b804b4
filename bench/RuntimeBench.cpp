#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/StageRenderer.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace {

using namespace rt;

std::shared_ptr<BitmapData> makeIcon() {
    Shape disc;
    disc.graphics.beginFill(0xC9A24B, 0.9);
    disc.graphics.drawCircle(32, 32, 31);
    auto icon = std::make_shared<BitmapData>(64, 64);
    icon->draw(disc);
    return icon;
}

std::string rowText(int row, int frame) {
    return "古びた銀の懐中時計　<font color='#C0172C'>鑑定額 " + std::to_string(1200 * row + 7 * frame) + "</font>";
}

/// A full-screen backdrop, 138 icons, and 30 rows of Japanese text in a list with a rounded mask: 201 objects.
struct Scene {
    std::vector<Bitmap*> icons;
    std::vector<Sprite*> rows;
    std::vector<TextField*> texts;
    Sprite* list;
    std::shared_ptr<Shape> mask;
};

/// With tweens, the list scrolls, and a fifth of the icons slide and fade or turn.
Scene buildScene(Stage& stage, bool tweened = true) {
    Scene scene;
    stage.addNew<Bitmap>(std::make_shared<BitmapData>(Stage::WIDTH, Stage::HEIGHT, true, 0xFF2E1D12));
    const auto icon = makeIcon();
    for (int i = 0; i < 138; ++i) {
        Bitmap& bitmap = *scene.icons.emplace_back(&stage.addNew<Bitmap>(icon, true));
        const double x = i % 10 * 64;
        bitmap.setPosition(x, i / 10 * 80);
        if (i % 5 != 0 || !tweened) continue;
        const Placement end = i % 10 == 0 ? Placement{.x = x + 100, .alpha = 0.3} : Placement{.rotation = 360};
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
    scene.mask->graphics.drawRoundRect(40, 100, 560, 900, 24);
    scene.list->setMask(scene.mask);
    if (tweened)
        tween::loop(tween::serial({tween::to(*scene.list, {.y = -60}, 1), tween::to(*scene.list, {.y = 0}, 1)}))
            ->play();
    return scene;
}

/// Steps and draws frames; `change` runs before each, with the frame's number.
template <class Change>
void runFrames(benchmark::State& state, Headless& game, Change change) {
    game.runtime->render();
    int frame = 0;
    double drawn = 0;
    for (auto _ : state) {
        change(++frame);
        game.driver->step();
        if (game.runtime->render()) drawn += game.runtime->renderer().lastShare();
    }
    // The share of the display drawn, on average.
    state.counters["drawn"] = benchmark::Counter(drawn / std::max(frame, 1));
}

void runFrames(benchmark::State& state, bool animated) {
    Headless game;
    buildScene(game.runtime->stage());
    if (!animated) game.runtime->tweens().stopAll();
    runFrames(state, game, [](int) {});
}

/// Every object moves, turns, grows and fades, each its own way; the list and its mask move too.
void moveEverything(Scene& scene, int frame, bool texts) {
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
    scene.list->setY(-60 * std::abs(std::sin(t)));
    scene.mask->setPosition(20 * std::sin(t), 30 * std::cos(t));
}

void BusyFrame(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);

void UnchangedFrame(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

/// The busy frame, while every one of its 30 texts changes every frame.
void BusyFrameWithEveryTextChanging(benchmark::State& state) {
    Headless game;
    Scene scene = buildScene(game.runtime->stage());
    runFrames(state, game, [&](int frame) {
        for (std::size_t i = 0; i < scene.texts.size(); ++i)
            scene.texts[i]->setHtmlText(rowText(static_cast<int>(i), frame));
    });
}
BENCHMARK(BusyFrameWithEveryTextChanging)->Unit(benchmark::kMillisecond);

void EveryObjectMoving(benchmark::State& state) {
    Headless game;
    Scene scene = buildScene(game.runtime->stage(), false);
    runFrames(state, game, [&](int frame) { moveEverything(scene, frame, false); });
}
BENCHMARK(EveryObjectMoving)->Unit(benchmark::kMillisecond);

/// Everything moving, and the texts also change, grow and turn every frame.
void WorstFrame(benchmark::State& state) {
    Headless game;
    Scene scene = buildScene(game.runtime->stage(), false);
    runFrames(state, game, [&](int frame) { moveEverything(scene, frame, true); });
}
BENCHMARK(WorstFrame)->Unit(benchmark::kMillisecond);

/// One 64-pixel icon slides over the still scene.
void OneSmallIconMoving(benchmark::State& state) {
    Headless game;
    Scene scene = buildScene(game.runtime->stage(), false);
    Bitmap& icon = *scene.icons[55];
    runFrames(state, game, [&](int frame) { icon.setX(320 + frame % 40); });
}
BENCHMARK(OneSmallIconMoving)->Unit(benchmark::kMillisecond);

/// The still scene drawn whole, which a moving icon is measured against.
void WholeStillScene(benchmark::State& state) {
    Headless game;
    buildScene(game.runtime->stage(), false);
    runFrames(state, game, [&](int) { game.runtime->stage().markDirty(); });
}
BENCHMARK(WholeStillScene)->Unit(benchmark::kMillisecond);

void LayOut200JapaneseCharacters(benchmark::State& state) {
    Headless game;
    std::string text;
    for (int i = 0; i < 10; ++i) text += "港の倉庫で見つけた壺は、本物だろうか…。";
    for (auto _ : state) {
        TextField field({.size = 24}, 560, 400);
        field.setWordWrap(true);
        field.setText(text);
        benchmark::DoNotOptimize(field.textHeight());
    }
}
BENCHMARK(LayOut200JapaneseCharacters)->Unit(benchmark::kMillisecond);

}  // namespace
