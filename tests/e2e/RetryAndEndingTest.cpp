#include <sstream>

#include "ScriptRun.h"

namespace {

/// A save made by the program itself at the title, then set to a moment of a run, as the scripts of tests/e2e need.
class SeededRun : public ScriptRun {
public:
    static constexpr const char* DAILY = "etc_data_daily_tavrin";
    static constexpr const char* START = "etc_data_daily_tavrin_backup_c";
    static constexpr const char* ARCHIVES = "etc_data_archives_tavrin";
    static constexpr const char* FLAGS = "etc_data_flags_tavrin";

    /// A run in the chapter, on the day after `daysEnded` days, with the chapter's start to go back to. The lessons
    /// are done and the opening was seen.
    void seed(int chapter, int daysEnded, double money, int coupons) {
        temp.write("boot.txt", "wait 24\n");
        ASSERT_TRUE(playFile((temp.path() / "boot.txt").string())) << output;
        rt::Database save(this->save(), rt::Database::Access::ReadWrite);
        save.execute(std::string("DELETE FROM ") + DAILY);
        save.execute(std::string("INSERT INTO ") + DAILY + " SELECT * FROM " + START);
        for (const char* table : {DAILY, START}) {
            set(save, table, "ini", "1");
            set(save, table, "chapter", std::to_string(chapter));
            set(save, table, "op_flg", "1");
            set(save, table, "area_open_notify_flg", "62");
        }
        set(save, START, "money", "10");
        set(save, START, "coupon", std::to_string(coupons));
        set(save, DAILY, "money", std::to_string(static_cast<long long>(money)));
        set(save, DAILY, "coupon", std::to_string(coupons));
        set(save, DAILY, "chapterDayCount", std::to_string(daysEnded));
        set(save, DAILY, "dayCount", std::to_string(daysEnded));
        set(save, DAILY, "dayEndFlg", daysEnded > 0 ? "1" : "0");
        set(save, DAILY, "hour", "15");
        set(save, FLAGS, "tutorialFlg", "2047");
        set(save, FLAGS, "gem", "40");
        set(save, ARCHIVES, "maxChapter", std::to_string(chapter - 1));
        set(save, ARCHIVES, "op_flg", "1");
        // Every special item and district has been announced.
        set(save, ARCHIVES, "spitem_find_notify", list(12, 1), "A");
    }
    /// Finds every treasure of the catalogue.
    void findAll(int treasures) {
        rt::Database save(this->save(), rt::Database::Access::ReadWrite);
        for (const char* key : {"archives_find_flgs", "archives_find_flgs_notify"}) {
            set(save, ARCHIVES, key, list(treasures + 1, 1), "A");
        }
    }
    static void set(rt::Database& save, const std::string& table, const std::string& key, const std::string& value,
                    const std::string& type = "P") {
        save.execute("INSERT OR REPLACE INTO " + table + " (key, value, type) VALUES (:key, :value, :type)",
                     {{":key", key}, {":value", value}, {":type", type}});
    }
    static std::string list(int length, int value) {
        std::string text;
        for (int i = 0; i < length; ++i) text += std::to_string(i == 0 ? 0 : value) + "\n";
        return text;
    }
    int savedInt(const std::string& table, const std::string& key) const {
        const std::string value = savedValue(table, key);
        return value.empty() ? 0 : std::stoi(value);
    }
};

/// Chapter 2 lasts three days, with a sale on its second. Chapter 31 has none on its sixth.
constexpr int CHAPTER_2_DAYS = 3;
constexpr int CHAPTER_2_FUND = 60;

TEST(RetryAndEndingTest, ABadEndsRetryCountsItselfAndStartsTheChapterAgainWithTwoMoreCoupons) {
    SeededRun run;
    run.seed(2, CHAPTER_2_DAYS, 35, 4);
    ASSERT_TRUE(run.play("bad_end_retry.txt")) << run.output;
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "retryCnt"), 1);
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
    run.seed(2, 2, 500, 4);
    ASSERT_TRUE(run.play("quick_retry.txt")) << run.output;
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "chapterDayCount"), 0);
    EXPECT_EQ(run.savedInt(SeededRun::DAILY, "money"), CHAPTER_2_FUND) << "the start's 10, raised to the fund";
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
    EXPECT_EQ(run.savedInt(SeededRun::ARCHIVES, "maxChapter"), 2);
}

TEST(RetryAndEndingTest, TheSecondEndingWithTheCatalogueCompleteEndsOnTheMapWithItsBitSaved) {
    SeededRun run;
    run.seed(31, 5, 5000, 0);
    run.findAll(150);
    ASSERT_TRUE(run.play("ending_2.txt")) << run.output;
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
