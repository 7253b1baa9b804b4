/*
 * Drives a headless runtime by hand to pin how delayed calls, timers and frames share one clock.
 * The driver moves that clock on, in frames or in milliseconds, while callbacks add to a log or a
 * count that is compared afterwards.
 */
#include <gmock/gmock.h>

#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Timer.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;

struct TimeTest : testing::Test, Headless {
    Stage& stage = runtime->stage();
    std::vector<std::string> log;
};

TEST_F(TimeTest, OneMillisecondCallsRunInOrderAfterTheDispatchAndBeforeTheNextFrame) {
    stage.addEventListener(Event::ENTER_FRAME, [&] { log.push_back("frame"); });
    stage.addEventListener("ping", [&] {
        // The owner given to callLater dies when this listener returns, before the call is due,
        // and its call is dropped with it: "orphan" must not be logged.
        Object gone;
        runtime->scheduler().callLater(1, stage, [&] { log.push_back("first"); });
        runtime->scheduler().callLater(1, gone, [&] { log.push_back("orphan"); });
        runtime->scheduler().callLater(1, stage, [&] { log.push_back("second"); });
    });
    stage.addEventListener("ping", [&] { log.push_back("dispatch"); });

    stage.dispatchEvent(Event("ping"));
    driver->step();
    EXPECT_THAT(log, ElementsAre("dispatch", "first", "second", "frame"));
}

TEST_F(TimeTest, ATimerRepeatsStopsAndMayDestroyItself) {
    std::vector<double> times;
    Timer thrice(100, 3, [&] { times.push_back(time.nowMs()); });
    Timer stopped(100, 0, [&] { log.push_back("stopped"); });
    std::unique_ptr<Timer> suicidal;
    suicidal = std::make_unique<Timer>(100, 0, [&] {
        // Destroys the timer from inside its own callback. The entry after it must still be made,
        // and no second round follows in the 1000 ms.
        suicidal.reset();
        log.push_back("last words");
    });
    for (Timer* timer : {&thrice, &stopped, suicidal.get()}) timer->start();
    stopped.stop();

    driver->advance(1000);
    EXPECT_THAT(times, testing::Pointwise(testing::DoubleNear(1e-3), {100.0, 200.0, 300.0}));
    EXPECT_THAT(log, ElementsAre("last words"));
    EXPECT_FALSE(thrice.running());
}

TEST_F(TimeTest, FrameRateNoughtStopsTicksButNotTimersAndNothingIsMadeUpFor) {
    int frames = 0;
    stage.addEventListener(Event::ENTER_FRAME, [&] { ++frames; });
    driver->advance(1000);
    EXPECT_EQ(frames, 24);

    stage.frameRate = 0;
    runtime->scheduler().callLater(500, stage, [&] { log.push_back("timer"); });
    driver->step(48);
    EXPECT_THAT(log, ElementsAre("timer"));

    stage.frameRate = 24;
    // The 48 steps without ticks leave no debt: 10 ms bring one frame, 24 + 1 = 25.
    driver->advance(10);
    EXPECT_EQ(frames, 25);
}

}  // namespace
}  // namespace rt
