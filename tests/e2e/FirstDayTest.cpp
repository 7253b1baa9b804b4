#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>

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
TEST(FirstDayTest, ANewGamesFirstDayBuysAppraisesAndSellsTheLessonsItemAndFindsItsTreasure) {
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
    // The journey, the shop and the office took half an hour each from ten.
    EXPECT_EQ(savedValue(save, daily, "hour"), "11");
    EXPECT_EQ(savedValue(save, daily, "minute"), "30");
    // The chapter's 50, less the lesson item's 5, and its appraised 10 from the sale; the bag is empty again.
    EXPECT_EQ(savedValue(save, daily, "money"), "55");
    EXPECT_EQ(savedValue(save, daily, "totalCost"), "5");
    EXPECT_EQ(savedValue(save, daily, "totalSales"), "10");
    EXPECT_EQ(savedValue(save, daily, "inventory"), "");
    // The lesson's item was the genuine coffee beans: catalogue treasure 1 is found.
    EXPECT_EQ(savedEntry(save, "etc_data_archives_tavrin", "archives_find_flgs", 1), "1");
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
