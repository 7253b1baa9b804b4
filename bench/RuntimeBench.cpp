#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "BenchScene.h"
#include "platform/Memory.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/render/StageRenderer.h"
#include "support/Headless.h"
#include "support/HeadlessGame.h"

namespace {

using namespace rt;
using namespace bench;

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

/// Draws 200 characters wrapped in a box on every round, after giving the memory back first when asked.
void drawAText(benchmark::State& state, bool givingMemoryBack) {
    Headless game;
    std::string text;
    for (int i = 0; i < 10; ++i) text += "港の倉庫で見つけた壺は、本物だろうか…。";
    TextField field({.size = 24}, 560, 400);
    field.setWordWrap(true);
    field.setText(text);
    BitmapData picture(560, 400);
    for (auto _ : state) {
        if (givingMemoryBack) giveBackMemory();
        picture.draw(field);
    }
}

/// The memory given back as between frames, then a text drawn, which reads its fonts' pages again.
void GiveMemoryBackThenDrawAText(benchmark::State& state) {
    drawAText(state, true);
}
BENCHMARK(GiveMemoryBackThenDrawAText)->Unit(benchmark::kMillisecond);

void DrawAText(benchmark::State& state) {
    drawAText(state, false);
}
BENCHMARK(DrawAText)->Unit(benchmark::kMillisecond);

/// The look that the runtime takes four times a second at whether memory has piled up, where nothing has: after some
/// minutes of play, so that the heap holds what a game's does, and with the memory given back just before.
void LookWhetherMemoryPiledUp(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    std::mt19937 random(7);
    for (int frame = 0; frame < 3 * 60 * Stage::DEFAULT_FRAME_RATE; ++frame) {
        if (random() % 12 == 0) {
            game.driver->tap(
                Point{static_cast<double>(random() % Stage::WIDTH), static_cast<double>(random() % Stage::HEIGHT)});
        }
        game.driver->step();
        game.runtime->render();
    }
    game.takeErrors();
    giveBackMemory();
    for (auto _ : state) giveBackWhatPiledUp();
}
BENCHMARK(LookWhetherMemoryPiledUp)->Unit(benchmark::kMicrosecond);

}  // namespace
