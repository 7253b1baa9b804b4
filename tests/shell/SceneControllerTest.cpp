/*
 * Checks how one scene gives way to another: when the old one is removed and deleted, when the new
 * one is built and started, and how parking, interruptions, a suspend and adverts alter that. A
 * test begins in scene A, asks for a change, steps frames and compares the log written by the
 * probe scenes with the expected order. Reading the log empties it, so a comparison covers what
 * happened since the previous one. Frame counts matter here, because the swap, the settle test and
 * the interstitial follow one another at fixed distances.
 */
#include "ads/VideoRewardsPlus.h"
#include "media/BitmapDataMaster.h"
#include "shell/Loading.h"
#include "shell/ShellTest.h"
#include "support/Boxes.h"
#include "support/FakeVideos.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct SceneControllerTest : ShellTest {
    int framesUntilStarted() {
        return framesUntil([this] { return scenes().is_start(); });
    }
    // Leaves the current scene parked under the new one and waits until that one has started. Two
    // scenes may be parked at a time; addScene throws on a third.
    void park(SceneClass next) {
        scenes().addScene(next);
        finishSceneChange();
    }
    // The chapter and the sleep must come before the request, since they make the interstitial
    // due. The change is merely asked for, so the caller steps the frames itself.
    void changeWithAnInterstitialDue() {
        daily().setChapter(3);
        driver->sleep(180);
        scenes().toScene(B);
    }
};

TEST_F(SceneControllerTest, TheScenesSwapBehindTheClosedCurtain) {
    // A weak reference shows when the scene is really gone without keeping it alive.
    const rt::Weak<ProbeScene> old(&scene());
    scenes().toScene(B);
    EXPECT_THAT(takeLog(), ElementsAre("A remove"));
    // The old scene is removed at once but survives seven frames. It is deleted, and B built, on
    // the eighth.
    driver->step(7);
    EXPECT_THAT(takeLog(), IsEmpty());

    driver->step();
    EXPECT_THAT(takeLog(), ElementsAre("A delete", "B built"));
    EXPECT_FALSE(old);
    EXPECT_EQ(childNames(app()), "InterAdMC Loading") << "the new scene is first drawn in a frame of its own";
    driver->step();
    EXPECT_EQ(childNames(app()), "InterAdMC Loading") << "after one that gets its first drawing ready";
    driver->step();
    EXPECT_EQ(childNames(app()), "InterAdMC B Loading");

    EXPECT_EQ(framesUntilStarted(), 1) << "the test passes on the tenth frame, and the scene starts on the next";
    EXPECT_THAT(takeLog(), ElementsAre("B start"));
    driver->step(7);
    EXPECT_EQ(childNames(app()), "InterAdMC B");
}

TEST_F(SceneControllerTest, ASlowFrameRestartsTheSettleTest) {
    scenes().toScene(B);
    driver->step(8);
    time.advance(700);
    // Undisturbed, the start comes 3 frames after the eighth. The jump of 700 makes it 13, because
    // the ten frames of the test have to be passed afresh.
    EXPECT_EQ(framesUntilStarted(), 2 + 10 + 1);
}

TEST_F(SceneControllerTest, TwoScenesCanBeParkedAndComeBackInTurn) {
    park(B);
    park(C);
    EXPECT_THAT(takeLog(), ElementsAre("A taiki", "B built", "B start", "B taiki", "C built", "C start"));
    EXPECT_THAT([&] { scenes().addScene(A); },
                testing::ThrowsMessage<std::logic_error>(testing::StrEq("★ERROR:addSceneは二回まで！！！")));
    EXPECT_EQ(childNames(app()), "InterAdMC C");

    // The first return shows B and leaves A parked; the second shows A and leaves none, which is
    // the empty SceneClass. C is a fallback and is ignored as long as a scene is parked.
    for (const SceneClass stillParked : {A, SceneClass{}}) {
        app().toTaikiFukki(C);
        finishSceneChange();
        EXPECT_EQ(scenes().getTaikiClass(), stillParked);
    }
    EXPECT_THAT(takeLog(), ElementsAre("C remove", "C delete", "B fukki", "B remove", "B delete", "A fukki"));

    // Nothing is parked now, so the fallback becomes the target.
    app().toTaikiFukki(C);
    EXPECT_EQ(scenes().targetClass(), C);
}

TEST_F(SceneControllerTest, APlainChangeDropsTheParkedScenesToo) {
    park(B);
    takeLog();
    go(C);
    // Both scenes are removed, the front one first, before either is deleted.
    EXPECT_THAT(takeLog(), ElementsAre("B remove", "A remove", "B delete", "A delete", "C built", "C start"));
}

TEST_F(SceneControllerTest, AChangeThatInterruptsAnotherLeavesNoSceneBehind) {
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[&] { scenes().toScene(B); }, {"A remove", "A delete"}},
        {[&] { scenes().toScene(B), driver->step(5); }, {"A remove", "A delete", "B built", "B remove", "B delete"}},
        {[&] { scenes().addScene(B); }, {"A taiki", "A remove", "A delete"}},
        {[&] { park(B), takeLog(), scenes().toTaikiFukki(); }, {"B remove", "A remove", "B delete", "A delete"}}};
    // The pair is copied, so appending to expected leaves the table of cases as it was.
    for (auto [firstChange, expected] : cases) {
        go(A);
        takeLog();
        firstChange();
        // Three frames end before the swap on the eighth, so B is missing from the first log. The
        // second case has already stepped 5, and 5 + 3 = 8 is the very frame in which B is built,
        // so B is then removed and deleted without having started.
        driver->step(3);
        go(C);
        expected.insert(expected.end(), {"C built", "C start"});
        EXPECT_EQ(takeLog(), expected);
        EXPECT_EQ(childNames(app()), "InterAdMC C");
    }
}

/// Asks for the scene C while it is being built.
struct Impatient : ProbeScene {
    static constexpr const char* NAME = "D";
    // The base constructor has logged "built" by now, but the object is not finished. The
    // controller must hold the request back until it is.
    Impatient() : ProbeScene(NAME) { main->sceneController->toScene(C, false); }
};

TEST_F(SceneControllerTest, AChangeAskedForByASceneBeingBuiltWaitsUntilItIsBuilt) {
    scenes().registScence(sceneClass<Impatient>);
    scenes().toScene(sceneClass<Impatient>);
    finishSceneChange();
    EXPECT_THAT(takeLog(),
                ElementsAre("A remove", "A delete", "D built", "D remove", "D delete", "C built", "C start"));
    EXPECT_EQ(scenes().targetClass(), C);
    EXPECT_EQ(scene().name, "C");
    EXPECT_EQ(childNames(app()), "InterAdMC C");
}

TEST_F(SceneControllerTest, TheSecondArgumentsThatCallersPassChangeNothing) {
    scenes().toScene(B, false);
    finishSceneChange();
    scenes().addScene(C);
    finishSceneChange();
    scenes().toTaikiFukki(false);
    finishSceneChange();
    EXPECT_EQ(scene().name, "B");
    // The earlier return used up the parked scene, so this call goes to its fallback C.
    app().toTaikiFukki(C, false);
    finishSceneChange();
    EXPECT_EQ(scene().name, "C");
}

TEST_F(SceneControllerTest, AReturnAskedForWhileAPlainChangeClosesOnAParkedSceneDoesNothing) {
    park(B);
    scenes().toScene(C);
    driver->step(3);
    // B's back button, tapped while the curtain closes: the parked A is being left too, so there is nothing to
    // return to and no reason to go to the fallback instead of C.
    app().toTaikiFukki(A);
    finishSceneChange();
    EXPECT_EQ(scene().name, "C");
    EXPECT_EQ(scenes().getTaikiClass(), nullptr);
}

TEST_F(SceneControllerTest, AnUnregisteredSceneIsReportedOnceAndLosesNothing) {
    daily().setMoney(777);
    scenes().toScene(sceneClass<Probe<'X'>>);
    // The long wait and the suspend give the error chances to be reported again; the log of errors
    // must still hold it once.
    driver->step(60);
    driver->deactivate();
    driver->activate();
    EXPECT_THAT(takeErrors(), ElementsAre("★ERROR:Xはシーンコントローラーに登録されていません！！"));
    go(B);

    launchToTitle();
    EXPECT_EQ(daily().money(), 777);
}

TEST_F(SceneControllerTest, AChangeStandsStillWhileTheAppIsSuspended) {
    scenes().toScene(B);
    driver->step(3);
    driver->deactivate();
    driver->step(100);
    driver->activate();
    finishSceneChange();
    // There is no "chudan" or "active" entry: A had been removed before the suspend and is not
    // told of it.
    EXPECT_THAT(takeLog(), ElementsAre("A remove", "A delete", "B built", "B start"));
}

TEST_F(SceneControllerTest, AnInterstitialStartsOnTheTwelfthFrameAfterThePassAndHoldsTheCurtain) {
    ads().checkOKFlg = 1;
    changeWithAnInterstitialDue();
    // The settle test passes on frame 10 and the interstitial starts 12 frames later, on frame 22.
    EXPECT_EQ(framesUntil([&] { return ads()._is_disp_interAdMC(); }), 10 + 12);
    EXPECT_EQ(ads().getLastInterSec(), 0);
    EXPECT_TRUE(driver->isVisible("Loading.cm_inter"));
    // The -1 means that 300 frames went by without a start, so the curtain waits for as long as
    // the advert is up.
    EXPECT_EQ(framesUntilStarted(), -1);

    ads()._stop_interAdMC();
    EXPECT_EQ(framesUntilStarted(), 1);
}

TEST_F(SceneControllerTest, AnInterstitialThatHasGoneMeanwhileIsSkipped) {
    rt::FakeVideoNetworks& fakes = useFakeVideos(*runtime);
    createNendOnly(*app().videoRewards, fakes);
    driver->step();
    changeWithAnInterstitialDue();
    // The video is withdrawn after the change was asked for, so the 12 frames are still waited.
    // The scene then starts on frame 22, where the advert would have begun.
    fakes.nendVideos.back()->ready = false;
    EXPECT_EQ(framesUntilStarted(), 10 + 12);
}

TEST_F(SceneControllerTest, AVideoComesBeforeTheWebInterstitial) {
    // The web interstitial is available as well, so the video has to win against it.
    ads().checkOKFlg = 1;
    rt::FakeVideoNetworks& fakes = useFakeVideos(*runtime);
    const rt::FakeVideoNetworks::Notices none;
    createNendOnly(*app().videoRewards, fakes, &none);
    driver->step();
    changeWithAnInterstitialDue();
    driver->step(100);
    EXPECT_EQ(app().chudanFlg, 1);

    fakes.nendVideos.back()->dispatchEvent(rt::VideoEvent(rt::VideoEvent::CLOSED));
    EXPECT_EQ(ads().getLastInterSec(), 0);
    EXPECT_EQ(framesUntilStarted(), 1);
}

TEST_F(SceneControllerTest, ASceneShownOverAParkedOneReleasesNoPictures) {
    // The test holds the picture throughout, so a width of 0 later means that its pixels were
    // released, not that the object is gone.
    const auto coin = app().bitmapDataMaster->getBitmapData("Coin_0");
    for (int visit = 0; visit < 3; ++visit) {
        park(B);
        scenes().toTaikiFukki();
        finishSceneChange();
    }
    EXPECT_GT(coin->width(), 0);
    for (const SceneClass next : {B, C, A}) go(next);
    EXPECT_EQ(coin->width(), 0);
}

TEST_F(SceneControllerTest, AParkedSceneLetsGoOfItsDrawingsAndLooksTheSameWhenItIsBack) {
    runtime->assets().defineClip("Sign", R"({"children": [
        {"shape": {"rect": [0, 0, 640, 500], "fill": {"linear": [0, 0, 0, 500],
                                                      "stops": [[0, "#F0D68C"], [1, "#203040"]]}}},
        {"x": 40, "y": 100, "text": {"rect": [0, 0, 560, 60], "size": 40, "color": "#FFFFFF", "text": "本日の鑑定"}},
        {"x": 40, "y": 200, "picture": "Coin_0"}]})");
    scene().addChild(runtime->assets().create("Sign"));
    // Waiting 30 frames before both screenshots keeps the curtain out of them; it is gone 7 frames
    // after a scene starts.
    driver->step(30);
    const rt::BitmapData shown = driver->screenshot();

    park(B);
    scenes().toTaikiFukki();
    finishSceneChange();
    driver->step(30);
    EXPECT_TRUE(std::ranges::equal(driver->screenshot().pixels(), shown.pixels()));
}

}  // namespace
