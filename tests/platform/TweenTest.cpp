/*
 * Checks tweens by their values at chosen frames. Steps are built by free functions, put together
 * with serial, parallel and loop, and started with play, which uses the runtime's engine unless it
 * is given another. At 24 frames a second, step(12) is half a second and step(24) a whole one, and
 * the expected positions follow from that. The fixture's counter shows whether the steps behind a
 * tween were reached.
 */
#include <gmock/gmock.h>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenEngine.h"
#include "support/Headless.h"

namespace rt {
namespace {

using namespace tween;

struct TweenTest : testing::Test, Headless {
    TweenPtr count() {
        return call(dot, [this] { ++calls; });
    }

    Sprite& dot = runtime->stage().addNew<Sprite>();
    TweenEngine& engine = runtime->tweens();
    int calls = 0;
};

TEST(EasingTest, EachRunsFromNoughtToOneThroughItsKnownMiddle) {
    using namespace ease;
    // Each number is the easing at half time. expoIn gives 2^-5 = 0.03125 there, yet the ends must
    // meet 0 and 1 to within 1e-9, so the bare power, 2^-10 at the start, would not pass. backOut
    // lies above 1 because it overshoots.
    const std::pair<Easing, double> cases[] = {
        {linear, 0.5},    {sineIn, 0.2929},    {sineOut, 0.7071}, {quadIn, 0.25},    {quadOut, 0.75},
        {quadInOut, 0.5}, {cubicOut, 0.875},   {expoIn, 0.03125}, {circOut, 0.8660}, {backOut, 1.0877},
        {backInOut, 0.5}, {bounceOut, 0.7656}, {bounceInOut, 0.5}};
    for (const auto& [easing, middle] : cases) {
        EXPECT_NEAR(easing(0), 0, 1e-9);
        EXPECT_NEAR(easing(0.5), middle, 1e-4);
        EXPECT_NEAR(easing(1), 1, 1e-9);
    }
}

TEST_F(TweenTest, StepsFollowEachOtherWithoutLosingTimeAndReplay) {
    const TweenPtr show = serial({set(dot, {.x = 0, .alpha = 0}), wait(0.1),
                                  parallel({to(dot, {.x = 90}, 0.9), to(dot, {.alpha = 1}, 0.2)}), count()});
    for (int round = 1; round <= 2; ++round) {
        show->play();
        EXPECT_EQ(dot.alpha(), 0);
        driver->step(12);
        // The wait ends between two frames and the rest of that frame goes to the move: at 0.5 s
        // it has had 0.4 of its 0.9 s, and 90 × 0.4 / 0.9 = 40.
        EXPECT_NEAR(dot.x(), 40, 1e-6);
        EXPECT_EQ(dot.alpha(), 1);
        driver->step(12);
        EXPECT_EQ(dot.x(), 90);
        EXPECT_EQ(calls, round);
        EXPECT_FALSE(show->isPlaying());
    }
}

TEST_F(TweenTest, ABezierPathBendsTowardsItsControlPoint) {
    bezier(dot, {.x = 100, .y = 0, .visible = false}, {.y = -200}, 1)->play();
    driver->step(12);
    EXPECT_NEAR(dot.x(), 50, 1e-6);
    // Halfway, the control point weighs one half: 0.5 × -200 = -100. x has no control value and
    // runs straight.
    EXPECT_NEAR(dot.y(), -100, 1e-6);
    EXPECT_TRUE(dot.visible());
    driver->step(12);
    EXPECT_FALSE(dot.visible());
}

TEST_F(TweenTest, SkippingByIdFinishesEveryStepAndStoppingNone) {
    named("slide", serial({to(dot, {.x = 100}, 1), count(), to(dot, {.x = 300}, 1), count()}))->play();
    named("fade", serial({to(dot, {.alpha = 0}, 1), count()}))->play();
    driver->step(12);

    engine.skip("slide");
    EXPECT_EQ(dot.x(), 300);
    EXPECT_TRUE(engine.isPlaying("fade"));
    // The fade is dropped at half alpha before skipAll, so its count() does not add to the two
    // from the slide.
    engine.dispose("fade");
    engine.skipAll();
    driver->step(48);
    EXPECT_NEAR(dot.alpha(), 0.5, 1e-6);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, ALoopKeepsTimeAndEndsWhenSkipped) {
    const TweenPtr turn = loop(serial({set(dot, {.rotation = 0}), to(dot, {.rotation = 360}, 0.4)}));
    turn->play();
    driver->step(24);
    // One second is two and a half rounds of 0.4 s, hence half a turn.
    EXPECT_NEAR(dot.rotation(), 180, 1e-6);
    engine.skipAll();
    EXPECT_EQ(dot.rotation(), 360);
    EXPECT_FALSE(turn->isPlaying());
}

TEST_F(TweenTest, ALoopThatTakesNoTimeRunsOnceAFrame) {
    loop(count())->play();
    driver->step(3);
    // One run comes from play itself and three from the frames.
    EXPECT_EQ(calls, 4);
}

TEST_F(TweenTest, ACallStepMayStopOrSkipItsOwnTween) {
    serial({wait(0.1), call(dot, [&] { engine.stopAll(); }), count()})->play();
    driver->step(12);
    EXPECT_EQ(calls, 0);

    serial({wait(0.1), call(dot, [&] { ++calls, engine.skipAll(); }), to(dot, {.x = 7}, 60)})->play();
    driver->step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dot.x(), 7);
}

TEST_F(TweenTest, ANewerTweenTakesOverThePropertyForGood) {
    const TweenPtr older = loop(serial({to(dot, {.x = 120, .y = 120}, 1), set(dot, {.x = 0, .y = 0})}));
    older->play();
    driver->step(6);
    to(dot, {.x = -10}, 0.5)->play();
    driver->step(12);
    EXPECT_NEAR(dot.x(), -10, 1e-6);
    EXPECT_NEAR(dot.y(), 90, 1e-6) << "the older tween keeps what was not taken";
    driver->step(24);
    EXPECT_NEAR(dot.x(), -10, 1e-6) << "neither pulled back when the newer ends nor on the next round";
    EXPECT_NEAR(dot.y(), 90, 1e-6);

    older->play();
    driver->step(12);
    // The fresh play starts from where the newer tween left x: halfway from -10 to 120 is 55.
    EXPECT_NEAR(dot.x(), 55, 1e-6) << "a fresh play is newer still";
}

TEST_F(TweenTest, AnOlderTweenNeitherShowsNorHidesWhatANewerOneHasTaken) {
    to(dot, {.visible = false}, 1)->play();
    to(dot, {.alpha = 0.5, .visible = true}, 0.5)->play();
    driver->step(30);
    EXPECT_TRUE(dot.visible());
}

TEST_F(TweenTest, AnObjectMayGoWhileItIsAnimated) {
    const TweenPtr doomed = serial({to(dot, {.x = 100}, 0.5), count()});
    doomed->play();
    dot.removeFromParent();
    driver->step(12);
    EXPECT_FALSE(doomed->isPlaying());
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, AnEngineOfItsOwnOutlastsStopAll) {
    TweenEngine own;
    to(dot, {.x = 100}, 0.5)->play(own);
    engine.stopAll();
    driver->step(12);
    EXPECT_EQ(dot.x(), 100);
}

}  // namespace
}  // namespace rt
