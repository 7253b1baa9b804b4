#include <benchmark/benchmark.h>

#include "appraisal/AppraiseScene.h"
#include "appraisal/AppraiseShow.h"
#include "appraisal/Pickup.h"
#include "appraisal/PickupRowMC.h"
#include "appraisal/SellAnimation.h"
#include "platform/Runtime.h"
#include "platform/tween/Tween.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

namespace {

/// The game in the office, with a bag of genuine articles of the richest treasures.
struct Office {
    Office() {
        game.launchToTitle();
        StatusManager& manager = *game.app().manager;
        manager.daily->startDaily(DailyData::START_CHAPTER);
        manager.daily->setOpFlg(1);
        manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
        const Pro& pro = *game.app().pro;
        for (const ItemData& tresure : pro.catalogDataBase) {
            const auto& patterns = pro.objectPatterns[tresure.index];
            if (tresure.isNoUse || patterns.empty() || !patterns.front()->isTresure || tresure.hyoukagaku < 100000) {
                continue;
            }
            if (manager.daily->inventory->length() == 6) break;
            items.push_back(std::make_shared<OBJECT_ITEM>(1000, patterns.front()));
            manager.daily->inventory->addData(items.back());
        }
        AppraiseScene::isTimeAdvance = false;
        game.app().sceneController->toScene(sceneClass<AppraiseScene>);
        game.finishSceneChange();
    }
    AppraiseScene& office() { return dynamic_cast<AppraiseScene&>(*game.app().sceneController->targetScene()); }

    HeadlessGame game;
    std::vector<std::shared_ptr<OBJECT_ITEM>> items;
};

/// The busiest frame of the reveal: all thirteen digits rolling while the rays turn behind a shining item, with the
/// sparkles and the glow, and the redraw of the display.
void RevealFrame(benchmark::State& state) {
    Office office;
    rt::Driver& driver = *office.game.driver;
    driver.tap("AppraiseScene.tavrin_btn");
    driver.step();
    Pickup& pick = *office.office().pickup;
    for (const auto& row : pick.rows()) {
        const rt::Rectangle box = row->globalBounds();
        driver.tap(rt::Point{box.x + box.width / 2, box.y + box.height / 2});
        driver.step();
    }
    driver.tap("Pickup.tavrin_dialog.done_btn");
    AppraiseShow& show = office.office().show();
    for (int frames = 0; show.open_the_price_step != 1 && frames < 1000; ++frames) driver.step();

    AppraiseScene& scene = office.office();
    rt::DisplayObject& ray = scene.child<rt::DisplayObject>("ray");
    for (const char* effect : {"ray", "kirakira", "hikari_bg"}) {
        scene.child<rt::DisplayObject>(effect).setVisible(true);
        scene.child<rt::DisplayObject>(effect).setAlpha(1);
    }
    scene.child("kirakira").play();
    scene.child("hikari_bg").play();
    const rt::TweenPtr turn = rt::tween::loop(rt::tween::to(ray, {.rotation = ray.rotation() + 360}, 10));
    turn->play();
    for (auto _ : state) {
        show.openCnt = 0;  // the digits keep rolling
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
    turn->stop();
}
BENCHMARK(RevealFrame)->Unit(benchmark::kMillisecond);

/// A frame of the sale's animation: six items and six coins falling, with the redraw of the display.
void CoinFrame(benchmark::State& state) {
    Office office;
    rt::Driver& driver = *office.game.driver;
    SellAnimation& animation = office.office().sellAnimation();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0) {
            state.PauseTiming();
            animation.start(office.items, 9'000'000);
            state.ResumeTiming();
        }
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
}
BENCHMARK(CoinFrame)->Unit(benchmark::kMillisecond);

}  // namespace
