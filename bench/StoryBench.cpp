#include <benchmark/benchmark.h>

#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/IFStoryMC.h"
#include "story/StoryPlayer.h"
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

/// The movies' busiest stretch, with the redraw of the display: in the opening, the mission letter unfolding over
/// the dimmed room while the tap mark pulses beneath it (frames 269 to 284, where the opening stands for a tap). The
/// stretch plays again whenever it has reached its stop.
void StoryMovieFrame(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    manager.daily->startDaily(DailyData::START_CHAPTER);
    manager.daily->setOpFlg(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    manager.daily->isDayBreak = manager.daily->isFlyerCheck = false;
    game.app().sceneController->toScene(sceneClass<MapScene>);
    game.finishSceneChange();
    rt::Driver& driver = *game.driver;
    driver.step(30);

    auto& scene = *game.app().sceneController->targetScene();
    std::shared_ptr<StoryPlayer> player;
    scene.ensurePop(player);
    player->setup(0, StoryPlayer::TYPE_OP, true);
    scene.callPop(*player);
    constexpr int FIRST = 269;
    constexpr int STOP = 284;
    // The letter unfolds from the opening's frame 223 on.
    constexpr int UNFOLDING = 223;
    IFStoryMC& movie = *player->movie();
    while (movie.currentFrame() < FIRST) {
        if (!movie.isPlaying()) driver.tap({320, 600});
        player->play_loop();
        driver.step();
    }
    const auto rewind = [&] {
        movie.gotoAndPlay(FIRST);
        movie.child("letter").gotoAndPlay(FIRST - UNFOLDING + 2);
        movie.child("tap").setVisible(false);
        player->play_loop();
        driver.step();
        driver.screenshot();
    };
    rewind();
    for (auto _ : state) {
        if (movie.currentFrame() >= STOP) {
            state.PauseTiming();
            rewind();
            state.ResumeTiming();
        }
        player->play_loop();
        driver.step();
        benchmark::DoNotOptimize(&driver.screenshot());
    }
}
BENCHMARK(StoryMovieFrame)->Unit(benchmark::kMillisecond);

}  // namespace
