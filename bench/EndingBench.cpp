#include <benchmark/benchmark.h>

#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/EndingResult.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "town/MapScene.h"

namespace {

/// The first ending's busiest stretch, with drawing: its third script typed while the movie runs on, the hall's
/// candles flickering behind the guide and the young man. The stretch starts again before the movie stops.
void EndingFrame(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    manager.daily->startDaily(DailyData::START_CHAPTER);
    manager.daily->setOpFlg(1);
    manager.daily->setChapter(31);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    manager.daily->isDayBreak = manager.daily->isFlyerCheck = false;
    game.app().sceneController->toScene(sceneClass<MapScene>);
    game.finishSceneChange();
    rt::Driver& driver = *game.driver;
    driver.step(100);
    auto& map = dynamic_cast<MapScene&>(*game.app().sceneController->targetScene());
    map.playEnding(1);
    const auto opened = [&] {
        const auto* player = dynamic_cast<EndingResult*>(driver.find("EndingResult"));
        return player && player->isStart;
    };
    // The line before the ending goes on at a tap.
    for (int frame = 0; frame < 200 && !opened(); ++frame) {
        if (frame > 120 && frame % 8 == 0) driver.tap(rt::Point{320, 810});
        driver.step();
    }
    if (!opened()) return state.SkipWithError("the ending did not open");
    auto& player = *dynamic_cast<EndingResult*>(driver.find("EndingResult"));
    const auto start = [&] {
        player.setup(1);
        player.movie->gotoAndPlay(222);
        driver.step(2);
    };
    start();
    for (auto _ : state) {
        if (player.movie->currentFrame() >= 270) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
    if (player.writeState == EndingResult::WRITE_NONE) state.SkipWithError("the script was not being typed");
}
BENCHMARK(EndingFrame)->Unit(benchmark::kMillisecond);

}  // namespace
