/*
 * Each test seeds a save, plays one script on it with the real program and reads the result back
 * from the save file. The seeding comes first, because it runs the program once to create the save
 * that findAll and the script then work on. A missing key is read as 0, so a check for 0 also
 * passes when nothing was written.
 */
#include <sstream>

#include "SeededRun.h"

namespace {

/// Chapter 2 lasts three days, with a sale on its second. Chapter 31 has none on its sixth.
constexpr int CHAPTER_2_DAYS = 3;
// The seeded start of the chapter holds only 10, so a retry that merely copied it back would fall
// short of this.
constexpr int CHAPTER_2_FUND = 60;

TEST(RetryAndEndingTest, ABadEndsRetryCountsItselfAndStartsTheChapterAgainWithTwoMoreCoupons) {
    SeededRun run;
    // All three days have ended, so the script opens on the bad end.
    run.seed(2, CHAPTER_2_DAYS, 35, 4);
    ASSERT_TRUE(run.play("bad_end_retry.txt")) << run.output;
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "retryCnt"), 1);
    // The 4 seeded coupons and the retry's 2.
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "coupon"), 6);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "chapterDayCount"), 0);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "end_of_game_flg"), 0);
    EXPECT_GE(run.savedInt(SeededRun::DAILY, "money"), CHAPTER_2_FUND) << "at least the chapter's fund";
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "chapter"), 2);
}

TEST(RetryAndEndingTest, ABadEndCanLeadToTheTitleAndStaysForTheNextStart) {
    SeededRun run;
    run.seed(2, CHAPTER_2_DAYS, 35, 4);
    ASSERT_TRUE(run.play("bad_end_title.txt")) << run.output;
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "retryCnt"), 0);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "end_of_game_flg"), 1);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "coupon"), 4);
}

TEST(RetryAndEndingTest, TheQuickRetryGoesBackToTheChaptersFirstDay) {
    SeededRun run;
    // Two of the three days have ended, so the chapter is still running when it is given up.
    run.seed(2, 2, 500, 4);
    ASSERT_TRUE(run.play("quick_retry.txt")) << run.output;
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "chapterDayCount"), 0);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "money"), CHAPTER_2_FUND) << "the start's 10, raised to the fund";
    // The seed sets 15, so 10 can only come from the day's new start.
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "hour"), 10);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "op_flg"), 1);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "coupon"), 4) << "no coupons for a quick retry";
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "retryCnt"), 0);
}

TEST(RetryAndEndingTest, ANewGameAfterThreeQuestionsKeepsTheArchivesAndTheGems) {
    SeededRun run;
    run.seed(3, 0, 300, 4);
    ASSERT_TRUE(run.play("new_game.txt")) << run.output;
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "chapter"), 0);
    EXPECT_EQ(run.savedInt(SeededRun::START, "chapter"), 0);
    EXPECT_EQ(run.savedInt(SeededRun::FLAGS, "gem"), 40);
    EXPECT_EQ(run.savedInt(SeededRun::FLAGS, "tutorialFlg"), 2047);
    // The seed stored 3 - 1 = 2 here, and going back to chapter 0 must not lower it.
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "maxChapter"), 2);
}

TEST(RetryAndEndingTest, TheSecondEndingWithTheCatalogueCompleteEndsOnTheMapWithItsBitSaved) {
    SeededRun run;
    run.seed(31, 5, 5000, 0);
    // Writes 151 flags, a 0 at index 0 and then 150 ones; without this call the same save leads to
    // the first ending.
    run.findAll(150);
    ASSERT_TRUE(run.play("ending_2.txt")) << run.output;
    // The second ending's bit alone: the first ending's, 1, stays clear.
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "ending_play_flg"), 2);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "chapterDayCount"), 5) << "the day starts again";
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "hour"), 10);
}

TEST(RetryAndEndingTest, TheFirstEndingWithTreasuresMissingEndsOnTheMapWithItsBitSaved) {
    SeededRun run;
    run.seed(31, 5, 5000, 0);
    ASSERT_TRUE(run.play("ending_1.txt")) << run.output;
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "ending_play_flg"), 1);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "hour"), 10);
}

}  // namespace
