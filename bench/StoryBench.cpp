#include <benchmark/benchmark.h>

#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "town/MapScene.h"

namespace {

/// A frame of the storage's bag while fifteen rows glide under the finger's fling and back from the edge, with the
/// redraw of the display. The fling starts again whenever the list has come to rest.
void StorageScrollFrame(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    manager.daily->startDaily(DailyData::START_CHAPTER);
    manager.daily->setOpFlg(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    for (int index = 1; index <= 10; ++index) manager.archives->setNotifiedNewSPItemPop(index);
    manager.daily->isDayBreak = manager.daily->isFlyerCheck = false;
    for (int index = 1; index <= ItemInventory::MAX_CAPACITY; ++index) {
        manager.daily->inventory->addData(
            std::make_shared<OBJECT_ITEM>(100, game.app().pro->objectDataTemplates[index * 7], index % 2 == 0));
    }
    game.app().sceneController->toScene(sceneClass<MapScene>);
    game.finishSceneChange();
    rt::Driver& driver = *game.driver;
    driver.step(100);
    game.app().sceneController->targetScene()->pm->callStorage();
    driver.step(30);

    const auto fling = [&](double toY) {
        driver.press({320, 640});
        driver.drag({320, toY}, 4);
        driver.release({320, toY});
    };
    int frames = 0;
    bool up = true;
    fling(240);
    for (auto _ : state) {
        if (++frames == 48) {
            state.PauseTiming();
            up = !up;
            fling(up ? 240 : 1000);
            frames = 0;
            state.ResumeTiming();
        }
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
}
BENCHMARK(StorageScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
