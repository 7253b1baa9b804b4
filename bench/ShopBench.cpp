#include <benchmark/benchmark.h>

#include "appraisal/Tavrin.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "town/ShopScene.h"
#include "town/TownScene.h"

namespace {

/// A frame of a shop with the desk open on an item, its catalogue strip showing, while a bought item's picture
/// flies into the storage button behind it, with the redraw of the display.
void ShopFrameWithTheDeskOpenAndAFlight(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    manager.daily->startDaily(DailyData::START_CHAPTER);
    manager.daily->setOpFlg(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    manager.daily->startDaily(DailyData::START_NEXT);
    TownScene::LOAD_AREA = 1;
    ShopScene::SHOP_INDEX_NO = 2;
    ShopScene::isTimeAdvance = false;
    game.app().sceneController->toScene(sceneClass<ShopScene>);
    game.finishSceneChange();
    auto& shop = dynamic_cast<ShopScene&>(*game.app().sceneController->targetScene());
    rt::Driver& driver = *game.driver;
    driver.step(150);

    const auto& statuses = manager.daily->storeLineupStatus[1][2];
    std::vector<int> onSale;
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
        if (statuses[slot] > 0) onSale.push_back(slot);
    }
    if (onSale.size() < 2) {
        state.SkipWithError("the shop has fewer than two items on sale");
        return;
    }
    driver.tap("ShopScene._window.art.item_" + std::to_string(onSale[0]));
    driver.step(70);
    if (!shop.tavrinPop() || !shop.tavrinPop()->isStart) state.SkipWithError("the desk did not open");

    int frame = 0;
    for (auto _ : state) {
        // The flight lasts 2.7 s (65 frames) and moves from its first second on (24 frames, stepped here untimed): it
        // starts again every 30 timed frames, so that it is flying in every frame that is measured.
        if (frame++ % 30 == 0) {
            state.PauseTiming();
            shop.playGotAnimation(onSale[1]);
            driver.step(24);
            state.ResumeTiming();
        }
        if (!shop.isFlying()) {
            state.SkipWithError("the flight was not running");
            break;
        }
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
}
BENCHMARK(ShopFrameWithTheDeskOpenAndAFlight)->Unit(benchmark::kMillisecond);

}  // namespace
