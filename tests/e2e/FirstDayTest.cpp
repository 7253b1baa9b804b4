#include <sstream>

#include "ScriptRun.h"

namespace {

/// One entry of a list saved one element a line.
std::string savedEntry(const ScriptRun& run, const std::string& table, const std::string& key, std::size_t index) {
    std::istringstream lines(run.savedValue(table, key));
    std::string line;
    for (std::size_t i = 0; i <= index && std::getline(lines, line); ++i) {
        if (i == index) return line;
    }
    return "";
}

/// Plays tests/e2e/first_day.txt with the real program, as CI does, and reads the save it leaves.
TEST(FirstDayTest, ANewGamesFirstDayEndsAtNineIntoTheNextMorningWithItsTradeItsFindAndItsOrdersSaved) {
    ScriptRun run;
    ASSERT_TRUE(run.play("first_day.txt", "--seed 2")) << run.output;

    const std::string daily = "etc_data_daily_tavrin";
    // The opening was played, and both stores know it (the save's reason is never written).
    EXPECT_EQ(run.savedValue(daily, "op_flg"), "1");
    EXPECT_EQ(run.savedValue("etc_data_archives_tavrin", "op_flg"), "1");
    // The day ended at 21:00, and the save holds the next morning of the chapter.
    EXPECT_EQ(run.savedValue(daily, "chapter"), "1");
    EXPECT_EQ(run.savedValue(daily, "chapterDayCount"), "1");
    EXPECT_EQ(run.savedValue(daily, "dayCount"), "1");
    EXPECT_EQ(run.savedValue(daily, "hour"), "10");
    EXPECT_EQ(run.savedValue(daily, "minute"), "0");
    // The chapter's 50, less the lesson item's 5, its appraised 10 from the sale, the old man's 15 for his order and
    // 20 from the job. The ledger keeps the day's purchases and sales, the job's pay among the sales, and the new day
    // starts from nothing.
    EXPECT_EQ(run.savedValue(daily, "money"), "90");
    EXPECT_EQ(run.savedValue(daily, "tsucho_cost"), "5\n");
    EXPECT_EQ(run.savedValue(daily, "tsucho_sales"), "30\n");
    EXPECT_EQ(run.savedValue(daily, "totalCost"), "0");
    EXPECT_EQ(run.savedValue(daily, "totalSales"), "0");
    // The lucky bag cost 7 of the 15 gems; of its four items the appraised coffee beans went to the old man, and the
    // other three lie in the bag, unappraised, at price 0. A new day sells another bag.
    EXPECT_EQ(run.savedValue("etc_data_flags_tavrin", "gem"), "8");
    std::istringstream bag(run.savedValue(daily, "inventory"));
    std::vector<std::string> items;
    for (std::string item; std::getline(bag, item);) items.push_back(item);
    EXPECT_THAT(items, testing::AllOf(testing::SizeIs(3), testing::Each(testing::MatchesRegex("0\t[0-9]+\t0\t0\t"))));
    EXPECT_EQ(run.savedValue(daily, "gomi_bought_flg"), "0");
    // The lesson's item was the genuine coffee beans: catalogue treasure 1 is found.
    EXPECT_EQ(savedEntry(run, "etc_data_archives_tavrin", "archives_find_flgs", 1), "1");
    // The old man's order is completed, with its coupon; the boy's is still open.
    EXPECT_EQ(run.savedValue(daily, "now_orders"), "2\n");
    EXPECT_EQ(savedEntry(run, daily, "order_clear_count", 1), "1");
    EXPECT_EQ(savedEntry(run, daily, "order_clear_count", 2), "0");
    EXPECT_EQ(run.savedValue(daily, "order_cleared_hist"), "1\n");
    EXPECT_EQ(run.savedValue(daily, "coupon"), "1");
    // The purchase, the appraisal and the sale lessons are done.
    const int lessons = std::stoi(run.savedValue("etc_data_flags_tavrin", "tutorialFlg"));
    EXPECT_EQ(lessons & (1 | 64 | 256), 1 | 64 | 256);

    // The next run continues the saved game on the map, once its full-screen advert has gone: its page fails when
    // the closed port's refusal comes, in real time, or it gives up after 3 s.
    run.temp.write(
        "again.txt",
        "wait 96\nexpect TitleScene.default_menu visible\ntap continue_btn\nwait 40\nexpect MapScene visible\n");
    EXPECT_TRUE(run.playFile((run.temp.path() / "again.txt").string())) << run.output;
}

}  // namespace
