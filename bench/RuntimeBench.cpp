#include <benchmark/benchmark.h>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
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

/// A full-screen backdrop, 138 icons, and 30 rows of Japanese text in a list with a rounded mask: 201 objects.
/// The list scrolls, and a fifth of the icons slide and fade or turn.
void buildScene(Stage& stage) {
    stage.addNew<Bitmap>(std::make_shared<BitmapData>(Stage::WIDTH, Stage::HEIGHT, true, 0xFF2E1D12));
    const auto icon = makeIcon();
    for (int i = 0; i < 138; ++i) {
        Bitmap& bitmap = stage.addNew<Bitmap>(icon, true);
        const double x = i % 10 * 64;
        bitmap.setPosition(x, i / 10 * 80);
        if (i % 5 != 0) continue;
        const Placement end = i % 10 == 0 ? Placement{.x = x + 100, .alpha = 0.3} : Placement{.rotation = 360};
        tween::loop(tween::serial({tween::set(bitmap, {.x = x, .rotation = 0, .alpha = 1}), tween::to(bitmap, end, 2)}))
            ->play();
    }

    Sprite& list = stage.addNew<Sprite>();
    for (int i = 0; i < 30; ++i) {
        auto& text = addBox(list, "row", {40, 100 + i * 32.0, 560, 30}, 0xF1E3C0)
                         .addNew<TextField>(TextFormat{.size = 22}, 560, 32);
        text.setHtmlText("古びた銀の懐中時計　<font color='#C0172C'>鑑定額 " + std::to_string(1200 * i) + "</font>");
    }
    const auto mask = std::make_shared<Shape>();
    mask->graphics.beginFill(0);
    mask->graphics.drawRoundRect(40, 100, 560, 900, 24);
    list.setMask(mask);
    tween::loop(tween::serial({tween::to(list, {.y = -60}, 1), tween::to(list, {.y = 0}, 1)}))->play();
}

void runFrames(benchmark::State& state, bool animated) {
    Headless game;
    buildScene(game.runtime->stage());
    if (!animated) game.runtime->tweens().stopAll();
    game.runtime->render();
    for (auto _ : state) {
        game.driver->step();
        benchmark::DoNotOptimize(game.runtime->render());
    }
}

void BusyFrame(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);

void UnchangedFrame(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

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
