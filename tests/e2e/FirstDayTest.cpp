#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "platform/store/Database.h"
#include "support/TempDir.h"

namespace {

std::string savedValue(const std::filesystem::path& save, const std::string& table, const std::string& key) {
    const auto rows = rt::Database(save, rt::Database::Access::ReadOnly)
                          .execute("SELECT value FROM " + table + " WHERE key = :key", {{":key", key}});
    return rows.empty() || !rows[0][0] ? "" : *rows[0][0];
}

/// One entry of a list saved one element a line.
std::string savedEntry(const std::filesystem::path& save, const std::string& table, const std::string& key,
                       std::size_t index) {
    std::istringstream lines(savedValue(save, table, key));
    std::string line;
    for (std::size_t i = 0; i <= index && std::getline(lines, line); ++i) {
        if (i == index) return line;
    }
    return "";
}

/// Plays tests/e2e/first_day.txt with the real program, as CI does, and reads the save it leaves.
TEST(FirstDayTest, ANewGamesFirstDayEndsAtNineIntoTheNextMorningWithItsTradeItsFindAndItsOrdersSaved) {
    TempDir temp;
    const std::string script = std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/first_day.txt";
    const std::string command = "cd '" + temp.path().string() +
                                "' && '" ZARMENIA_EXECUTABLE "' --data-dir saves --headless --script '" + script +
                                "' >output 2>&1";
    const int status = std::system(command.c_str());
    std::string output;
    std::getline(std::ifstream(temp.path() / "output"), output, '\0');
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    const auto save = temp.path() / "saves" / "tavrinDB.db";
    const std::string daily = "etc_data_daily_tavrin";
    // The day ended at 21:00, and the save holds the next morning of the chapter.
    EXPECT_EQ(savedValue(save, daily, "chapter"), "1");
    EXPECT_EQ(savedValue(save, daily, "chapterDayCount"), "1");
    EXPECT_EQ(savedValue(save, daily, "dayCount"), "1");
    EXPECT_EQ(savedValue(save, daily, "hour"), "10");
    EXPECT_EQ(savedValue(save, daily, "minute"), "0");
    // The chapter's 50, less the lesson item's 5, its appraised 10 from the sale and 20 from the job. The ledger
    // keeps the day's purchases and sales, and the new day starts from nothing.
    EXPECT_EQ(savedValue(save, daily, "money"), "75");
    EXPECT_EQ(savedValue(save, daily, "tsucho_cost"), "5\n");
    EXPECT_EQ(savedValue(save, daily, "tsucho_sales"), "10\n");
    EXPECT_EQ(savedValue(save, daily, "totalCost"), "0");
    EXPECT_EQ(savedValue(save, daily, "totalSales"), "0");
    // The lucky bag cost 7 of the 15 gems; its four items lie in the bag, unappraised, at price 0. A new day sells
    // another bag.
    EXPECT_EQ(savedValue(save, "etc_data_flags_tavrin", "gem"), "8");
    std::istringstream bag(savedValue(save, daily, "inventory"));
    std::vector<std::string> items;
    for (std::string item; std::getline(bag, item);) items.push_back(item);
    EXPECT_THAT(items, testing::AllOf(testing::SizeIs(4), testing::Each(testing::MatchesRegex("0\t[0-9]+\t0\t0\t"))));
    EXPECT_EQ(savedValue(save, daily, "gomi_bought_flg"), "0");
    // The lesson's item was the genuine coffee beans: catalogue treasure 1 is found.
    EXPECT_EQ(savedEntry(save, "etc_data_archives_tavrin", "archives_find_flgs", 1), "1");
    // The old man's and the boy's orders are open, and none has been completed yet.
    EXPECT_EQ(savedValue(save, daily, "now_orders"), "1\n2\n");
    EXPECT_EQ(savedEntry(save, daily, "order_clear_count", 1), "0");
    EXPECT_EQ(savedEntry(save, daily, "order_clear_count", 2), "0");
    EXPECT_EQ(savedValue(save, daily, "order_cleared_hist"), "");
    // The purchase, the appraisal and the sale lessons are done.
    const int lessons = std::stoi(savedValue(save, "etc_data_flags_tavrin", "tutorialFlg"));
    EXPECT_EQ(lessons & (1 | 64 | 256), 1 | 64 | 256);

    // The next run continues the saved game on the map.
    temp.write("again.txt",
               "wait 24\nexpect TitleScene.default_menu visible\ntap continue_btn\nwait 40\nexpect MapScene visible\n");
    const int again =
        std::system(("cd '" + temp.path().string() +
                     "' && '" ZARMENIA_EXECUTABLE "' --data-dir saves --headless --script again.txt >output 2>&1")
                        .c_str());
    std::getline(std::ifstream(temp.path() / "output"), output, '\0');
    EXPECT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << output;
}

}  // namespace
