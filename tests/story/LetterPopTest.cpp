/*
 * Drives the letter popup through a running shell and checks its pages of story numbers, the
 * letter's text and frames, its opening animation and the replays started from its buttons. Each
 * test first sets the game state on daily(), then calls open(), since the popup is given the
 * chapter's mission at that moment. The helpers then read what is on display through the driver
 * and child paths, so a step has to pass after opening or tapping before visibility is read. The
 * scene keeps its popup between openings, which is why a test that needs a first page moves to
 * another scene.
 */
#include "media/SoundMaster.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/Pro.h"
#include "story/IFStoryMC.h"
#include "story/LetterPop.h"
#include "story/StoryPlayer.h"
#include "support/ExpectedImage.h"
#include "support/StoryWatch.h"

namespace {

using testing::ElementsAreArray;

/// The letter popup as the header's letter button opens it, in the probe scene.
struct LetterPopTest : ShellTest {
    LetterPop& open() {
        // The mission is looked up afresh on each call, so a chapter set just before open() is the
        // one the letter shows. No frame is stepped here: the caller decides how far the opening
        // runs.
        scene().pm->callLetterPop(*app().pro->getChapterMissionData(daily().chapter()));
        return popup();
    }
    // Usable once the popup exists in the scene. The cast to a reference throws if the name
    // belongs to some other class.
    LetterPop& popup() { return dynamic_cast<LetterPop&>(*driver->find("LetterPop")); }
    /// The numbers that the console shows.
    std::vector<int> numbers() {
        // Hidden buttons are skipped without leaving a gap, so a last page with one button gives
        // {9} and not eight entries. The text of a visible button must be a number, or std::stoi
        // throws.
        std::vector<int> shown;
        for (int k = 1; k <= LetterPop::BUTTONS; ++k) {
            const std::string button = "LetterPop.console.reminder_" + std::to_string(k);
            if (driver->isVisible(button)) {
                shown.push_back(std::stoi(
                    popup().child<rt::TextField>("console.reminder_" + std::to_string(k) + ".no_txt").text()));
            }
        }
        return shown;
    }
    /// The page whose dot is lit, and whether each arrow shows.
    std::tuple<int, bool, bool> pager() {
        // 0 means that no dot is lit, and -1 that more than one is: once lit is non-zero, a
        // further lit dot turns it to -1 and it stays there. Neither value can pass for a page.
        int lit = 0;
        for (int k = 1; k <= LetterPop::PAGES; ++k) {
            if (popup().child("console.dot" + std::to_string(k)).currentLabel() == "on") lit = lit ? -1 : k;
        }
        return {lit, driver->isVisible("LetterPop.console.prev_btn"), driver->isVisible("LetterPop.console.next_btn")};
    }
    void tap(const std::string& path) {
        driver->tap(path);
        driver->step();
    }
    // Waits until step is 2, where the opening has finished. A failed ASSERT leaves this helper
    // alone; the calling test runs on.
    void settle() {
        ASSERT_GE(framesUntil([&] { return popup().step == 2; }), 0);
    }
    bool heard(const std::string& sound) {
        // Looks at the channels playing at this moment, so it has to be asked while the sound
        // still lasts.
        for (const auto& channel : runtime->sound().playing()) {
            if (channel->sound().name == sound) return true;
        }
        return false;
    }
};

TEST_F(LetterPopTest, TheConsoleNumbersTheOpeningAndEachStoryReachedEightToAPage) {
    // With eight buttons a page, page p starts at (p - 1) * 8 + 1: page 4 starts at 25. Chapter 9
    // with no record gives nine numbers, hence a second page holding just the 9.
    const struct {
        int chapter, record, page;
        std::vector<int> numbers;
        std::tuple<int, bool, bool> pager;
    } cases[] = {
        // The first day of the game: the opening alone.
        {1, 0, 1, {1}, {1, false, false}},
        {9, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {1, false, true}},
        {9, 0, 2, {9}, {2, true, false}},
        {31, 30, 4, {25, 26, 27, 28, 29, 30, 31}, {4, true, false}},
        // A new game after a finished one: the last chapter's story shows only while the chapter is 31.
        {1, 30, 4, {25, 26, 27, 28, 29, 30}, {4, true, false}},
        {1, 30, 3, {17, 18, 19, 20, 21, 22, 23, 24}, {3, true, true}},
        // Days beyond the endless chapter's add no pages.
        {40, 30, 4, {25, 26, 27, 28, 29, 30, 31}, {4, true, false}},
    };
    for (const auto& [chapter, record, page, shown, pagerShown] : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << chapter << ", record " << record << ", page " << page);
        daily().setChapter(chapter);
        manager().archives->setClearChapterRecord(record);
        // The state is set before the scene and popup are made, and go(A) at the end of the round
        // makes the next go(B) a real change of scene. Without it the page left by one case would
        // carry over into the next.
        go(B);
        open();
        driver->step();
        // Counting starts at 1 because the popup opens on page 1: page 4 takes three taps.
        for (int turned = 1; turned < page; ++turned) tap("LetterPop.console.next_btn");
        EXPECT_EQ(popup().page, page);
        EXPECT_THAT(numbers(), ElementsAreArray(shown));
        EXPECT_EQ(pager(), pagerShown);
        go(A);
    }
}

TEST_F(LetterPopTest, ThePageIsKeptFromOneOpeningToTheNextAndANewSceneStartsOnTheFirst) {
    // Twenty numbers fill pages 1 and 2 and leave 17 to 20 on page 3, so two taps reach a page
    // that is recognisable by its short list.
    daily().setChapter(20);
    open();
    driver->step();
    tap("LetterPop.console.next_btn");
    tap("LetterPop.console.next_btn");
    EXPECT_THAT(numbers(), ElementsAreArray({17, 18, 19, 20}));
    tap("LetterPop.console.close_btn");
    EXPECT_FALSE(popup().isStart);
    open();
    driver->step();
    EXPECT_EQ(std::get<0>(pager()), 3);
    EXPECT_THAT(numbers(), ElementsAreArray({17, 18, 19, 20}));
    tap("LetterPop.console.prev_btn");
    EXPECT_EQ(std::get<0>(pager()), 2);

    // The chapter is still 20 here, so page 3 exists in this scene too and the return to page 1
    // comes from the new popup alone.
    go(B);
    open();
    driver->step();
    EXPECT_EQ(std::get<0>(pager()), 1);
}

TEST_F(LetterPopTest, TheLetterShowsTheDaysLeftUpTo99AndTheLastChapterComesWithoutATarget) {
    const auto days = [&] { return popup().child<rt::TextField>("dialog._in.message.timelimit_txt").text(); };
    const int limit = daily().time_limit();
    // Two days used up leave limit - 2. The 200 days added later push the count well past two
    // digits, which brings out the cap of 99.
    daily().setChapterDayCount(2);
    open();
    EXPECT_EQ(days(), std::to_string(limit - 2)) << "the day break shows " << limit;
    tap("LetterPop.console.close_btn");
    daily().extendZanDays(200);
    open();
    EXPECT_EQ(days(), "99");
    EXPECT_EQ(popup().child("dialog.futou").currentFrame(), 1);

    tap("LetterPop.console.close_btn");
    // The three parts below stand on frame 2 for a chapter without a target; dialog.futou was just
    // seen on frame 1 for an ordinary one.
    daily().setChapter(Pro::ENDLESS_CHAPTER);
    open();
    EXPECT_TRUE(driver->isVisible("LetterPop.dialog._in.to_area_mc"));
    for (const char* part : {"dialog.futou", "dialog.sankaku2", "dialog.letter_package"}) {
        EXPECT_EQ(popup().child(part).currentFrame(), 2) << part;
    }
}

TEST_F(LetterPopTest, TheLetterComesOutOfItsEnvelopeWithItsSoundsAndTheConsoleRisesBeneathIt) {
    // Twelve numbers make two pages, which the last picture of this test needs.
    daily().setChapter(12);
    LetterPop& letter = open();
    EXPECT_EQ(letter.step, 1);
    rt::MovieClip& dialog = letter.child("dialog");
    const std::pair<int, const char*> sounds[] = {{LetterPop::SWISH_FRAME, "E13Sound"},
                                                  {LetterPop::LANDING_FRAME, "E2Sound"},
                                                  {LetterPop::UNFOLDED_FRAME, "E14Sound"}};
    for (const auto& [frame, sound] : sounds) {
        // Waits for the exact frame, so the list must follow the order in which the dialog plays:
        // a frame already passed would not be met again. The sound is looked up one step later.
        ASSERT_GE(framesUntil([&] { return dialog.currentFrame() == frame; }), 0);
        driver->step();
        EXPECT_TRUE(heard(sound)) << frame;
        if (frame == LetterPop::LANDING_FRAME) {
            driver->step(12);
            EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "letter_pop_opening"));
        }
    }
    settle();
    EXPECT_EQ(dialog.currentFrame(), dialog.totalFrames());
    EXPECT_EQ(letter.child("console").y(), LetterPop::CONSOLE_Y);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "letter_pop"));
    tap("LetterPop.console.next_btn");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "letter_pop_page_2"));
}

TEST_F(LetterPopTest, ANumberReplaysItsStoryAtOnceWithoutItsDialogsAndTheLetterShowsAgainAsItWasLeft) {
    daily().setChapter(12);
    scene().MY_BGM = "bgm_map";
    LetterPop& letter = open();
    // Three frames leave the letter in step 1, so the tap below also shows that the buttons answer
    // before the opening has ended.
    driver->step(3);
    ASSERT_EQ(letter.step, 1) << "still in the letter's opening";
    tap("LetterPop.console.reminder_1");
    StoryPlayer* player = letter.replayPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isStart);
    EXPECT_EQ(player->type, StoryPlayer::TYPE_OP);
    EXPECT_TRUE(player->isReplayMode());
    EXPECT_TRUE(driver->isVisible("StoryPlayer.skip_btn"));
    EXPECT_EQ(daily().op_flg(), 1);
    ASSERT_TRUE(watchStory(*driver, [&] { return !player->isStart; }));
    EXPECT_FALSE(driver->isVisible("NoticeFundDialog")) << "a replay opens no dialog";
    EXPECT_TRUE(letter.isStart);
    EXPECT_EQ(app().soundMaster->getNowBGM(), "bgm_map");

    tap("LetterPop.console.next_btn");
    tap("LetterPop.console.reminder_2");
    EXPECT_EQ(player->type, StoryPlayer::TYPE_STORY);
    ASSERT_NE(player->movie(), nullptr);
    // A number n above 1 replays the story of chapter n - 1, as 1 is the opening. Button 2 of page
    // 2 is 8 + 2 = 10, hence chapter 9.
    EXPECT_EQ(player->movie()->chapter, 9) << "button 2 of page 2 shows 10: the story that closed chapter 9";
    int dialogs = 0;
    ASSERT_TRUE(watchStory(*driver, [&] {
        // Adds 1 for each check that finds a dialog on view, so a dialog seen at any check during
        // the replay leaves the sum above 0 even if it has closed by the end.
        dialogs += driver->isVisible("NoticeChapterDialog") || driver->isVisible("NoticeFundDialog");
        return !player->isStart;
    }));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(daily().chapter(), 12) << "a replay changes nothing";
    EXPECT_EQ(popup().page, 2);
    EXPECT_THAT(numbers(), ElementsAreArray({9, 10, 11, 12}));

    tap("LetterPop.console.reminder_1");
    tap("StoryPlayer.skip_btn");
    driver->step();
    EXPECT_FALSE(player->isStart) << "a replay can be skipped";
    EXPECT_TRUE(letter.isStart);
}

}  // namespace
