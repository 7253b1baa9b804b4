/*
 * Checks how a popup opens, reports itself busy, changes the music, shows its advert and closes,
 * and how a scene's popup manager picks the popup that gets its tick. A probe popup is added to
 * the running scene and ticked from the scene's eachFrame hook, so a frame stepped by the driver
 * reaches it through the scene's play_loop. The manager tests leave the probe out: they open the
 * game's own popups through scene().pm and tap their buttons. The last test uses a popup whose
 * tick enters its loop twice.
 */
#include "media/SoundMaster.h"
#include "platform/device/PointerInput.h"
#include "shell/Base_pop.h"
#include "shell/ShellTest.h"
#include "support/Boxes.h"

namespace {

using testing::ElementsAre;

class ProbePop : public Base_pop {
public:
    ProbePop() : Base_pop("Empty") {
        name = "ProbePop";
        setDummySprite();
    }

    using Base_pop::autoBannerStop, Base_pop::BGM_DELAY, Base_pop::busy, Base_pop::MY_BGM;
    using Base_pop::createCloseTween, Base_pop::createOpenTween, Base_pop::registOpenMotionTween, Base_pop::registTween;
    using Base_pop::playBlackOut, Base_pop::playCloseTween, Base_pop::playStartTween, Base_pop::registAd;

    // The hook runs after the base loop has returned false, so a test's whenIdle is not called in
    // a frame that the base has claimed as busy.
    bool my_loop() override {
        if (Base_pop::my_loop()) return true;
        if (whenIdle) whenIdle();
        return false;
    }

    rt::Sprite& bg = addBox(*this, "bg", {0, 0, 640, 1120});
    rt::Sprite& dialog = addBox(*this, "dialog", {0, 0, 100, 100});
    std::function<void()> whenIdle;
};

struct PopupTest : ShellTest {
    // The base has already launched scene A and pop has been built when this body runs, so both
    // can be used. Starting from the map music lets the music tests tell a return to it from the
    // popup's own tune.
    PopupTest() {
        scene().addPop(pop);
        scene().eachFrame = [this] { pop->play_loop(); };
        app().soundMaster->playBGM(SoundMaster::BGM_MAP);
    }

    std::string music() { return app().soundMaster->sm.nowBGM(); }
    // Steps once before looking and counts that step. If busy does not clear, framesUntil gives -1
    // and the result is 0, which matches none of the expected counts.
    int framesUntilIdle() {
        driver->step();
        return 1 + framesUntil([this] { return !pop->busy; });
    }

    std::shared_ptr<ProbePop> pop = std::make_shared<ProbePop>();
};

TEST_F(PopupTest, IsBusyWhileItOpensAndClosesAndCanDoBothAgain) {
    pop->registTween(pop->createOpenTween(pop->dialog, &pop->bg), pop->createCloseTween(pop->dialog, &pop->bg, 600));
    int callbacks = 0;
    // The second round starts from what the first close left behind. A round adds one callback for
    // opening and one for closing, hence 2 * round.
    for (int round = 1; round <= 2; ++round) {
        scene().callPop(*pop);
        pop->playStartTween([&] { ++callbacks; });
        // This holds before a frame has passed: the dialog starts at 646 and the opening brings it
        // up to 588.
        EXPECT_EQ(pop->dialog.y(), 646);
        EXPECT_FALSE(pop->isEnd);
        EXPECT_EQ(framesUntilIdle(), 15);
        EXPECT_EQ(std::pair(pop->dialog.y(), pop->bg.alpha()), std::pair(588.0, 0.6));

        pop->playCloseTween([&] { ++callbacks; });
        EXPECT_EQ(framesUntil([&] { return pop->isEnd; }), 15);
        EXPECT_FALSE(pop->visible());
        EXPECT_EQ(callbacks, 2 * round);
    }
}

TEST_F(PopupTest, AClipOrABlackOutKeepsItBusyToo) {
    runtime->assets().defineClip("Flap", R"({"frames": 9, "labels": {"open": 4}, "stops": [1, 9]})");
    // The clip plays from the label at frame 4 to its stop at frame 9, which makes the 5 frames
    // expected below.
    pop->registOpenMotionTween(pop->addNew<rt::MovieClip>("Flap"), "open");
    pop->_start();
    pop->playStartTween();
    EXPECT_EQ(framesUntilIdle(), 5);

    bool dark = false;
    pop->playBlackOut(0.5, 0, 1, [&] { dark = true; });
    EXPECT_EQ(framesUntilIdle(), 12);
    EXPECT_TRUE(dark);
    EXPECT_EQ(driver->screenshot().getPixel32(50, 50), 0xFF000000);
}

TEST_F(PopupTest, BlocksWhatLiesBehindOnlyWhileItIsOpen) {
    // The point lies left of and below the popup's bg, which covers 0 to 640 by 0 to 1120, but
    // inside the button. The popup must therefore block touches beyond its own boxes.
    const auto target = [&] { return runtime->pointer().targetAt({-50, 1200}).name; };
    addBox(scene(), "button", {-100, 1150, 100, 100});
    scene().callPop(*pop);
    EXPECT_EQ(target(), "ProbePop");
    pop->_stop();
    EXPECT_EQ(target(), "button");
}

TEST_F(PopupTest, ClosingBringsTheEarlierMusicBackButRemovalDoesNot) {
    pop->MY_BGM = SoundMaster::BGM_RESULT;
    pop->_start();
    // Opening again without a close must not record the popup's own tune as the earlier music, or
    // the _stop below would go back to "result" instead of "map_bgm".
    pop->_start();
    EXPECT_EQ(music(), "result");
    pop->_stop();
    EXPECT_EQ(music(), "map_bgm");

    pop->_start();
    pop->_remove();
    driver->step();
    EXPECT_EQ(music(), "result");
}

TEST_F(PopupTest, DelayedMusicWaitsAtEveryOpeningButNotAcrossASuspend) {
    pop->MY_BGM = SoundMaster::BGM_RESULT;
    pop->BGM_DELAY = 3.5;
    pop->_start();
    pop->_stop();
    // The 100 frames spent closed do not count towards the delay of the next opening: 80 frames
    // into that one the map music still plays.
    driver->step(100);
    pop->_start();
    driver->step(80);
    EXPECT_EQ(music(), "map_bgm");

    // A suspend ends the wait: one frame after the app is active again the popup's tune is
    // playing.
    driver->deactivate();
    driver->activate();
    driver->step();
    EXPECT_EQ(music(), "result");
}

TEST_F(PopupTest, ItsAdvertReplacesTheBannerWhileItIsIdle) {
    Ad& rectangle = *app().ad_rectan_540;
    Ad& banner = *app().ad_footer;
    const auto showing = [&] { return std::pair(rectangle.StartFlg == 1, banner.StartFlg == 1); };
    EXPECT_THROW(pop->registAd(&rectangle, nullptr), std::logic_error);
    pop->registAd(&rectangle, &pop->dialog);
    pop->autoBannerStop = true;

    // The choice between advert and banner is made at the opening. The flags set after this _start
    // come too late for it, so the popup has to be closed and opened again before the rectangle
    // shows.
    pop->_start();
    ads().checkOKFlg = 1;
    driver->step();
    EXPECT_EQ(showing(), std::pair(false, true)) << "nothing had loaded at the opening";

    // The banner's page has loaded.
    banner.ngFlg = 0;
    banner.compFlg = 1;
    pop->_stop();
    pop->_start();
    driver->step();
    EXPECT_EQ(showing(), std::pair(true, false));

    // Closing from inside the popup's own tick brings the banner back within that same frame.
    pop->whenIdle = [&] { pop->_stop(); };
    driver->step();
    EXPECT_EQ(showing(), std::pair(false, true));
}

TEST_F(PopupTest, MayChangeTheSceneFromInsideItsOwnTick) {
    pop->whenIdle = [&] {
        daily().setMoney(55);
        scenes().toScene(B);
    };
    pop->_start();
    driver->step();
    finishSceneChange();
    EXPECT_THAT(takeLog(), ElementsAre("A remove", "A delete", "B built", "B start"));
    // The fixture's shared pointer keeps the popup alive after scene A is deleted, so its state
    // can still be read here.
    EXPECT_TRUE(pop->isRemoved());

    // Reading 55 after a relaunch shows that the money set just before the change was saved.
    launchToTitle();
    EXPECT_EQ(daily().money(), 55);
}

struct PopManagerTest : ShellTest {
    Base_pop& popup(const char* name) { return dynamic_cast<Base_pop&>(*driver->find(name)); }
    /// Taps OK on a popup, even one that lies under others, and says whether the popup was ticked to see it.
    /// `frames` lets a closing animation end.
    bool answersOk(const char* name, const char* button = "ok_btn", int frames = 1) {
        // Adding the popup again brings it to the front, where the tap can reach it. That does not
        // earn it a tick: the manager goes by its own priority, so a popup that has to wait stays
        // open and the answer is false.
        scene().addChild(popup(name));
        driver->tap(std::string(name) + "." + button);
        driver->step(frames);
        return !popup(name).isStart;
    }
};

// The popups open as share, storage, catalogue, but are answered as share, catalogue, storage. The
// storage popup refuses twice, first behind the share popup and then behind the catalogue, so the
// order of opening does not decide.
TEST_F(PopManagerTest, OnlyTheFirstOpenPopupByPriorityIsTicked) {
    EXPECT_FALSE(scene().pm->pop_loop());
    scene().pm->callSharePop("宝");
    scene().pm->callStorage();
    scene().pm->callCatalogViewer(1);
    driver->step(48);  // the storage's opening slide and the share popup's opening
    EXPECT_FALSE(answersOk("MyStorage", "dialog.close_btn", 20));
    EXPECT_FALSE(answersOk("CatalogViewer", "close_btn"));
    EXPECT_TRUE(answersOk("Share", "dialog.ok_btn"));
    EXPECT_TRUE(scene().busy) << "the pass goes on to the next open popup in the same frame";
    EXPECT_FALSE(answersOk("MyStorage", "dialog.close_btn", 20));
    EXPECT_TRUE(answersOk("CatalogViewer", "close_btn"));
    EXPECT_TRUE(answersOk("MyStorage", "dialog.close_btn", 20));
    EXPECT_FALSE(scene().busy);
}

TEST_F(PopManagerTest, TheVideoNoticeComesFirstAndLetsTheSceneRun) {
    scene().pm->callSharePop("宝");
    scene().pm->playDouga();
    EXPECT_FALSE(answersOk("Share", "dialog.ok_btn"));
    // The notice takes the tick from the share popup yet leaves the scene free. Once it is closed
    // the share popup gets its turn, and the scene is busy.
    EXPECT_FALSE(scene().busy);
    EXPECT_TRUE(answersOk("DougaNotifyPop", "failure_dialog.close_btn"));
    EXPECT_TRUE(scene().busy);
}

TEST_F(PopManagerTest, APopupIsBuiltOnceAndOpensInFront) {
    scene().pm->callConfig();
    const Base_pop* first = &popup("Config");
    scene().pm->callOrderList();
    scene().pm->callConfig();
    // The second callConfig must move the existing popup in front of the order list. A newly built
    // one would have another address.
    EXPECT_EQ(scene().children().back().get(), first);
}

/// Written as some popups are: its own play_loop calls the base and then my_loop once more.
class LoopsItselfPop : public Base_pop {
public:
    LoopsItselfPop() : Base_pop("Empty") {}

    // The base tick already enters my_loop, so this second call must stop at the true from
    // Base_pop::my_loop. Otherwise runs would reach 10 after 5 frames instead of 5.
    void play_loop() override {
        Base_pop::play_loop();
        busy = my_loop();
        latched = false;
    }
    bool my_loop() override {
        if (Base_pop::my_loop()) return true;
        ++runs;
        return false;
    }

    int runs = 0;
    bool latched = false;
};

TEST_F(ShellTest, APopupsOwnLoopRunsOnceAFrameHoweverItsTickIsWritten) {
    auto pop = std::make_shared<LoopsItselfPop>();
    scene().addPop(pop);
    scene().eachFrame = [&] { pop->play_loop(); };
    scene().callPop(*pop);
    driver->step(5);
    EXPECT_EQ(pop->runs, 5);
}

}  // namespace
