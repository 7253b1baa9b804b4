#include <benchmark/benchmark.h>

#include "appraisal/ExamDesk.h"
#include "appraisal/ShouhinMC.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/Stage.h"
#include "state/DailyData.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "support/HeadlessGame.h"

namespace {

/// The desk's art and tools on the stage, with the frame that its hosts keep.
class BenchDesk : public rt::MovieClip, public DeskHost {
public:
    BenchDesk() : MovieClip(clip()), desk(*this, *this) {
        addEventListener(rt::Event::ENTER_FRAME, {this, [this] {
                                                      desk.frameSteps();
                                                      desk.checkItem();
                                                      desk.frameEnd();
                                                  }});
    }
    rt::DisplayObject& itemTouchTarget() override { return desk.images; }
    bool isHostRemoved() const override { return false; }

    ExamDesk desk;

private:
    static std::shared_ptr<const rt::ClipManifest> clip() {
        rt::runtime().assets().defineClip("BenchDesk",
                                          R"({"children": [{"clip": "ExamDeskBase"}, {"clip": "ExamDeskTools"}]})");
        return rt::runtime().assets().manifest("BenchDesk");
    }
};

/// The busiest frame of the desk: the cloth wipes the dirt on every frame while the loupe's view of the same dirt
/// stays open, and the display is redrawn.
void ClothWipingUnderTheLoupe(benchmark::State& state) {
    HeadlessGame game;
    game.launchToTitle();
    game.app().setVisible(false);
    game.app().manager->daily->command_kaihou_flags.fill(true);
    constexpr int DIRTY_BOTTLE = 21;
    OBJECT_ITEM item(100, game.app().pro->objectDataTemplates[DIRTY_BOTTLE]);
    auto& host = game.runtime->stage().addNew<BenchDesk>();
    host.desk.setup(item);
    host.desk.addEvent();

    // The loupe's view, held open over the dirt while the cloth is in hand.
    auto& viewer = *dynamic_cast<rt::MovieClip*>(game.driver->find("lupe_viewer"));
    viewer.child<BitmapContainer>("lupe_world.yogoreCapture").setBitmapData(host.desk.images.getYogoreImage());
    viewer.child<BitmapContainer>("lupe_world.container").setBitmapData(host.desk.images.itemContainer->bitmapData());
    viewer.setPosition(200, 150);

    game.driver->press(game.driver->touchPoint("command4"));
    game.driver->step();
    viewer.setVisible(true);
    if (host.desk.COMMAND() != ExamDesk::COMMAND_WIPER) state.SkipWithError("the cloth is not in hand");
    int frame = 0;
    for (auto _ : state) {
        // Back and forth over the dirty label, so that every frame wipes.
        const double along = (frame++ % 40) * 2.0;
        game.driver->moveTo({290 + along, 300 + (frame / 40 % 4) * 6.0});
        game.driver->step();
        benchmark::DoNotOptimize(&game.driver->screenshot());
    }
    game.driver->release({320, 900});
}
BENCHMARK(ClothWipingUnderTheLoupe)->Unit(benchmark::kMillisecond);

}  // namespace
