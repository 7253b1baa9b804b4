#include <chrono>

#include "Seeds.h"
#include "platform/drive/Driver.h"
#include "platform/text/TextField.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

namespace {

/// Plays tests/e2e/chapter_story.txt with the real program from that save and reads the save it leaves.
TEST(ChapterStoryTest, AChapterWhoseTargetIsFoundPlaysItsStoryIntoTheNextChapterPaidOnce) {
    ScriptRun run;
    seedChapterEnd(run);
    ASSERT_TRUE(run.play("chapter_story.txt")) << run.output;

    const std::string daily = "etc_data_daily_tavrin";
    EXPECT_EQ(run.savedValue(daily, "chapter"), "2");
    EXPECT_EQ(run.savedValue(daily, "chapterDayCount"), "0");
    EXPECT_EQ(run.savedValue(daily, "chapterMissionTasseiFlg"), "0");
    EXPECT_EQ(run.savedValue(daily, "coupon"), std::to_string(COUPONS + Pro::CHAPTER_NO_REWARD_COUPON[1]));
    EXPECT_EQ(run.savedValue("etc_data_archives_tavrin", "maxChapter"), "1");
}

/// The same game killed at moments spread over the whole script, the story and the chapter change in it: each save
/// found afterwards holds chapter 1 as it was, or chapter 2 with its coupons paid once.
TEST(ChapterStoryTest, AKillAtAnyMomentOfTheStoryLeavesTheOldChapterOrTheNewOneWhole) {
    {
        ScriptRun whole;
        seedChapterEnd(whole);
        const auto seeded = std::chrono::steady_clock::now();
        ASSERT_TRUE(whole.play("chapter_story.txt")) << whole.output;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - seeded).count();

        constexpr int ROUNDS = 24;
        for (int round = 0; round < ROUNDS && !testing::Test::HasFailure(); ++round) {
            SCOPED_TRACE(round);
            ScriptRun run;
            seedChapterEnd(run);
            // Half the rounds over the whole run, half over its last third, where the chapter changes.
            const double share = round % 2 ? (round + 1.0) / ROUNDS : 2.0 / 3 + (round + 1.0) / ROUNDS / 3;
            run.playKilledAfter("chapter_story.txt", seconds * share);

            HeadlessGame game;
            game.settings.dataDir = run.temp.path() / "saves";
            game.launchToTitle();
            const auto* panel = dynamic_cast<rt::TextField*>(game.driver->find("ErrorPanel.message"));
            EXPECT_TRUE(!panel || panel->text().empty()) << panel->text();
            StatusManager& manager = *game.app().manager;
            const DailyData& daily = *manager.daily;
            const int chapter = daily.chapter();
            ASSERT_TRUE(chapter == 1 || chapter == 2) << chapter;
            EXPECT_EQ(manager.coupon(), chapter == 1 ? COUPONS : COUPONS + Pro::CHAPTER_NO_REWARD_COUPON[1]);
            EXPECT_EQ(daily.chapterMissionTasseiFlg(), chapter == 1 ? 1 : 0);
            EXPECT_EQ(daily.chapterDayCount(), chapter == 1 ? daily.time_limit() - 1 : 0);
            EXPECT_EQ(daily.backupChapter(), chapter) << "the chapter's start goes with it";
            EXPECT_EQ(manager.archives->maxRecordChapter(), 1);
        }
    }
}

}  // namespace
