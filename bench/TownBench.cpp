#include <benchmark/benchmark.h>

#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/DayBreak.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "town/MapScene.h"
#include "town/TownScene.h"

namespace {

/// The game on its first day, past the opening and the lessons, with every district open.
struct Town {
    Town() {
        game.launchToTitle();
        StatusManager& manager = *game.app().manager;
        manager.daily->startDaily(DailyData::START_CHAPTER);
        manager.daily->setOpFlg(1);
        manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
        for (int index = 1; index <= 10; ++index) manager.archives->setNotifiedNewSPItemPop(index);
        manager.daily->area_kaihou_flgs.fill(true);
        manager.daily->setAreaOpenNotifyFlg(0b111110);
        manager.daily->isDayBreak = manager.daily->isFlyerCheck = false;
    }
    void go(SceneClass scene) {
        game.app().sceneController->toScene(scene);
        game.finishSceneChange();
        game.driver->step(100);
    }

    HeadlessGame game;
};

/// A frame of the journey while the map zooms, the travel banner plays and the clock runs on, with the redraw of
/// the display. The journey starts again whenever it ends, so every measured frame moves.
void MapJourneyFrame(benchmark::State& state) {
    Town town;
    town.go(sceneClass<MapScene>);
    rt::Driver& driver = *town.game.driver;
    const auto start = [&] {
        town.go(sceneClass<MapScene>);
        driver.tap("MapScene.map.area_4");
        driver.step(40);
    };
    start();
    int frames = 0;
    for (auto _ : state) {
        if (++frames == 40) {
            state.PauseTiming();
            start();
            frames = 0;
            state.ResumeTiming();
        }
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
}
BENCHMARK(MapJourneyFrame)->Unit(benchmark::kMillisecond);

/// A frame of the busiest street while its people fall in and their balloons and signboards come up, with the
/// redraw of the display.
void DistrictFrameWithPeople(benchmark::State& state) {
    Town town;
    rt::Driver& driver = *town.game.driver;
    const auto enter = [&] {
        TownScene::LOAD_AREA = 5;
        town.game.app().sceneController->toScene(sceneClass<TownScene>);
        town.game.finishSceneChange();
        driver.step(20);
    };
    enter();
    int frames = 0;
    for (auto _ : state) {
        if (++frames == 40) {
            state.PauseTiming();
            enter();
            frames = 0;
            state.ResumeTiming();
        }
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
}
BENCHMARK(DistrictFrameWithPeople)->Unit(benchmark::kMillisecond);

/// A frame of the day break as the shutter reaches the top: the light flashes over the whole display, the caption
/// slides in and the signboard turns, with the redraw of the display. It starts again at the shutter's top after
/// eight frames, so every measured frame is one of those.
void DayBreakBusiestFrame(benchmark::State& state) {
    Town town;
    town.game.app().manager->daily->isDayBreak = true;
    town.go(sceneClass<MapScene>);
    rt::Driver& driver = *town.game.driver;
    auto& map = dynamic_cast<MapScene&>(*town.game.app().sceneController->targetScene());
    rt::MovieClip& animation = map.daybreak_pop->child("animation");
    const auto restart = [&] {
        animation.gotoAndPlay(DayBreak::OPENING_FRAME);
        driver.step();
    };
    restart();
    int frames = 0;
    for (auto _ : state) {
        if (++frames == 8) {
            state.PauseTiming();
            restart();
            frames = 0;
            state.ResumeTiming();
        }
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
}
BENCHMARK(DayBreakBusiestFrame)->Unit(benchmark::kMillisecond);

}  // namespace
