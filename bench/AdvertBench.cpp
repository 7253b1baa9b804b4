#include <benchmark/benchmark.h>

#include <thread>

#include "ads/Ad.h"
#include "appraisal/SellResult.h"
#include "parts/ExtendBasicScene.h"
#include "platform/net/HttpClient.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"
#include "support/LoopbackServer.h"

namespace {

/// The map of the first day, past the opening and the lessons, with the app server's sample pages on 127.0.0.1.
struct AdvertMap {
    AdvertMap() {
        server.serveFolder(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages");
        game.settings.appServerHost = game.settings.pushServerHost = server.host();
        game.launchToTitle();
        StatusManager& manager = *game.app().manager;
        manager.daily->startDaily(DailyData::START_CHAPTER);
        manager.daily->setOpFlg(1);
        manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
        manager.daily->isDayBreak = manager.daily->isFlyerCheck = false;
        game.app().sceneController->toScene(Registry::scene("MapScene"));
        game.finishSceneChange();
        arrive();
        game.driver->step(100);
    }
    /// Real time passes until the pages and their pictures have arrived.
    void arrive() {
        for (int quiet = 0, tries = 0; quiet < 3 && tries < 5000; ++tries) {
            game.runtime->poll();
            game.driver->advance(1);
            quiet = game.runtime->http().busy() ? 0 : quiet + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LoopbackServer server;
    HeadlessGame game;
};

/// A frame of the map with the footer banner's page showing along its bottom, with the redraw of the display.
void MapFrameWithTheFooterBanner(benchmark::State& state) {
    AdvertMap map;
    if (!map.game.app().ad_footer->is_start()) state.SkipWithError("the banner does not show");
    for (auto _ : state) {
        map.game.driver->step();
        benchmark::DoNotOptimize(&map.game.driver->screenshot());
    }
}
BENCHMARK(MapFrameWithTheFooterBanner)->Unit(benchmark::kMillisecond);

/// A frame of the sale result with its rectangle's page showing, over the map.
void PopupFrameWithItsRectangle(benchmark::State& state) {
    AdvertMap map;
    auto& scene = dynamic_cast<ExtendBasicScene&>(*map.game.app().sceneController->targetScene());
    std::shared_ptr<SellResult> result;
    scene.ensurePop(result);
    result->setup(129630, 129530, 4, *scene.pm);
    scene.callPop(*result);
    const auto frame = [&] {
        result->play_loop();
        map.game.driver->step();
    };
    for (int frames = 0; frames < 60; ++frames) frame();
    map.arrive();
    frame();
    if (!map.game.app().ad_rectan_480->is_start()) state.SkipWithError("the rectangle does not show");
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(&map.game.driver->screenshot());
    }
}
BENCHMARK(PopupFrameWithItsRectangle)->Unit(benchmark::kMillisecond);

}  // namespace
