/*
 * Checks what a game scene does by itself: the steps of its frame, the shift of the game's clock,
 * and the notices and stories that open unasked. The tests set the saved state or send a game
 * event, then ask the scene for its next automatic popup or step frames and look at the result.
 * Notices are opened and dismissed one after another until the scene finds no more, which yields
 * their order. Stories are followed from their connector to the change of scene or chapter at
 * their end.
 */
#include <map>

#include "parts/Clock.h"
#include "shell/ShellTest.h"
#include "story/StoryPlayer.h"
#include "support/StoryWatch.h"
#include "town/MapScene.h"

namespace {

using testing::ElementsAre;

struct SceneTest : ShellTest {
    /// Lets the automatic popups open, taps each away, and names them in the order they came.
    std::vector<std::string> dismissNotices() {
        std::vector<std::string> names;
        // A true answer means that a notice has opened, and it is then the last child. The limit
        // of 20 ends the loop if a notice refuses to close.
        while (scene().idle_auto_pop_check() && names.size() < 20) {
            names.push_back(scene().children().back()->name);
            dismiss(names.back());
        }
        return names;
    }
    /// Waits until the notice's close shows, taps it and lets the notice go.
    void dismiss(const std::string& notice) {
        static const std::map<std::string, std::string, std::less<>> closers = {
            {"Notice", "Notice.dialog._in.ok_btn"},
            {"NoticeFindTarget", "NoticeFindTarget.dialog.close_btn.btn"},
            {"AreaUnlock", "AreaUnlock.dialog._in.close_btn"},
            {"NoticeAnother", "NoticeAnother.dialog.close_btn"}};
        const auto closer = closers.find(notice);
        // A notice without an entry, such as FindTresure, is closed by the plain OK button.
        if (closer == closers.end()) return tapOk();
        // framesUntil gives -1 when the button does not appear, which fails here. ASSERT macros
        // return from the enclosing function, so this one must return void, and the caller carries
        // on after a failure.
        ASSERT_GE(framesUntil([&] { return driver->isVisible(closer->second); }), 0) << notice;
        driver->step(200);  // past every opening
        driver->tap(closer->second);
        driver->step(60);
    }
    void tapOk() {
        driver->step(12);  // a notice takes no close while it plays in
        driver->tap("ok_btn");
        driver->step();
    }
};

/// A game scene whose frame is the base's usual one, with a loop that notes its frames.
struct FramedScene : ProbeScene {
    static constexpr const char* NAME = "F";
    FramedScene() : ProbeScene(NAME) {}

    void play_loop() override {
        gameFrame(
            [this] {
                ++loops;
                if (leave) scenes().toScene(B);
                return answer;
            },
            steps);
    }
    void frameEnd() override {
        ++frameEnds;
        ProbeScene::frameEnd();
    }

    static SceneController& scenes() { return *Main::getInstance()->sceneController; }

    FrameSteps steps;
    bool answer = true;
    bool leave = false;
    int loops = 0;
    int frameEnds = 0;
};

TEST_F(SceneTest, TheGameFrameRunsTheLoopThenTheShiftThenFrameEndUnlessTheSceneWasLeft) {
    scenes().registScence(sceneClass<FramedScene>);
    go(sceneClass<FramedScene>);
    auto& framed = dynamic_cast<FramedScene&>(scene());
    // Frames have already run while the scene was being opened, so the counts start afresh.
    framed.loops = framed.frameEnds = 0;
    // The shift takes two steps, so after one frame it must still be going on.
    framed.advanceTime(30, 2);
    driver->step();
    EXPECT_EQ(std::tuple(framed.loops, framed.frameEnds, framed.busy, framed.isTimeShifting()),
              std::tuple(1, 1, true, true));

    framed.answer = false;
    // With this step switched off, three more frames leave the shift unfinished although it needs
    // just one. The loop still runs, 1 + 3 = 4 times, and its false answer clears busy.
    framed.steps.timeShift = false;
    driver->step(3);
    EXPECT_EQ(std::tuple(framed.loops, framed.busy, framed.isTimeShifting()), std::tuple(4, false, true));

    framed.steps = {};
    // The loop leaves for B in the fifth frame. frameEnds stays at 4, while the rest of the 30
    // minutes is applied at once.
    framed.leave = true;
    driver->step();
    EXPECT_EQ(framed.frameEnds, 4) << "a scene that was left ends no frame";
    EXPECT_EQ(daily().minute(), 30) << "but its shift is applied in full";
}

TEST_F(SceneTest, UpdateRunsOnEvery25thFrame) {
    // Frames that passed during the launch count too, so this steps just far enough to reach frame
    // 80.
    driver->step(80 - scene().frames);
    EXPECT_THAT(scene().updateFrames, ElementsAre(25, 50, 75));
}

TEST_F(SceneTest, TheClockShowsAShiftStepByStepAndMovesAtItsEnd) {
    Clock& clock = scene().addNew<Clock>();
    scene()._my_clock_mc = &clock;
    // A step is worth 30 / 24 = 1.25 minutes. After 4 frames the clock shows 5, after 23 it shows
    // 28 for 28.75, and on the 24th the day's own time jumps from 0 to 30.
    scene().advanceTime(30, 24);
    driver->step(4);
    EXPECT_EQ(clock._minute, 5);
    driver->step(19);
    EXPECT_EQ(clock._minute, 28);
    EXPECT_EQ(daily().minute(), 0);
    driver->step();
    EXPECT_EQ(daily().minute(), 30);
    EXPECT_FALSE(scene().isTimeShifting());
}

TEST_F(SceneTest, LeavingDuringAShiftAppliesAllOfIt) {
    scene().advanceTime(30, 24);
    // The hook runs before time_shift_loop in the probe's frame, so the scene is left on the first
    // of 24 steps.
    scene().eachFrame = [&] { scenes().toScene(B); };
    driver->step();
    EXPECT_EQ(daily().minute(), 30);
}

TEST_F(SceneTest, NoticesComeInTheirOrder) {
    manager().archives->setEndingPlayFlg(1);
    // The treasure is recorded before the area is opened, yet AreaUnlock comes before FindTresure:
    // the scene's order counts, not that of the events.
    manager().archives->setFoundTresureFlg(1, 1);
    daily().area_kaihou_flgs[2] = true;
    manager().dispatchEvent(GameEvent(GameEvent::NOTICE_CHAPTER_ITEM, 1));
    manager().dispatchEvent(GameEvent(GameEvent::NOTICE_CHAPTER_ITEM, 2));
    EXPECT_THAT(dismissNotices(), ElementsAre("Notice", "NoticeFindTarget", "NoticeFindTarget", "AreaUnlock",
                                              "FindTresure", "NoticeAnother"));
}

TEST_F(SceneTest, ACheckThatFoundNothingWaitsForItsEventOrANewScene) {
    EXPECT_FALSE(scene().idle_auto_pop_check());
    // This direct write goes unnoticed by a scene that has already looked in vain. B looks afresh
    // and finds it, while the treasure is seen in A.
    daily().area_kaihou_flgs[2] = true;
    manager().archives->setFoundTresureFlg(1, 1);
    EXPECT_THAT(dismissNotices(), ElementsAre("FindTresure"));
    go(B);
    EXPECT_THAT(dismissNotices(), ElementsAre("Notice", "AreaUnlock"));
}

TEST_F(SceneTest, TheOpeningComesFirstAndEndsAtTheMap) {
    daily().setOpFlg(0);
    // The chapter's story is now due as well, so the opening has to win against it. The chapter
    // stays at 1 afterwards.
    daily().setChapterMissionTasseiFlg(1);
    ASSERT_TRUE(scene().storyCheck());
    auto& player = dynamic_cast<StoryPlayer&>(*scene().storyPlayer);
    EXPECT_EQ(player.type, StoryPlayer::TYPE_OP);
    ASSERT_TRUE(watchStory(*driver, [&] { return player.isComplete(); }));
    driver->step();
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
    EXPECT_EQ(daily().chapter(), 1);
}

TEST_F(SceneTest, AChapterStoryFollowsItsConnectorAndEndsTheChapterOnce) {
    EXPECT_FALSE(scene().idle_auto_pop_check());
    daily().setChapterMissionTasseiFlg(1);
    // The check above found nothing, so the flag alone would not make the scene look again; this
    // event does.
    manager().dispatchEvent(GameEvent(GameEvent::FIND_CHAPTER_ITEM));
    ASSERT_TRUE(scene().idle_auto_pop_check());
    EXPECT_TRUE(scene().isStoryStandby());

    driver->step();
    EXPECT_TRUE(driver->isVisible("StoryConnector"));
    EXPECT_FALSE(driver->isVisible("StoryPlayer"));
    // The limit of 400 frames turns a connector that does not end into a failed expectation
    // instead of an endless loop.
    for (int frame = 0; frame < 400 && scene().isStoryStandby(); ++frame) driver->step();
    EXPECT_TRUE(scene().storyPlayer->isStart);
    EXPECT_FALSE(scene().isStoryStandby());

    auto& player = dynamic_cast<StoryPlayer&>(*scene().storyPlayer);
    ASSERT_TRUE(watchStory(*driver, [&] { return player.isComplete(); }));
    finishSceneChange();
    EXPECT_EQ(daily().chapter(), 2);
}

TEST_F(SceneTest, AnEndingFollowsItsConnectorAndKeepsTheSceneBusyThroughout) {
    scene().playEnding(1);
    EXPECT_FALSE(scene().isStoryStandby());
    // The expectation runs inside all 250 frames, right after the scene has set busy, so a single
    // idle frame between connector and ending would fail.
    scene().eachFrame = [&] { EXPECT_TRUE(scene().busy); };
    driver->step(250);
    EXPECT_TRUE(driver->isVisible("EndingResult"));
    EXPECT_FALSE(driver->isVisible("StoryConnector"));
}

}  // namespace
