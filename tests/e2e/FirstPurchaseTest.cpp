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

/// Plays tests/e2e/first_purchase.txt with the real program, as CI does, and reads the save it leaves.
TEST(FirstPurchaseTest, ANewGameBuysTheLessonsItemAfterLookingAtItWithTheHandAndTheLoupe) {
    TempDir temp;
    const std::string script = std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/first_purchase.txt";
    const std::string command = "cd '" + temp.path().string() +
                                "' && '" ZARMENIA_EXECUTABLE "' --data-dir saves --headless --script '" + script +
                                "' >output 2>&1";
    const int status = std::system(command.c_str());
    std::string output;
    std::getline(std::ifstream(temp.path() / "output"), output, '\0');
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    const auto save = temp.path() / "saves" / "tavrinDB.db";
    // The lesson's item in the bag: object 1 at 5, not appraised, without a coupon; the chapter's 50 less its price.
    EXPECT_EQ(savedValue(save, "etc_data_daily_tavrin", "inventory"), "5\t1\t0\t0\t\n");
    EXPECT_EQ(savedValue(save, "etc_data_daily_tavrin", "money"), "45");
    EXPECT_EQ(std::stoi(savedValue(save, "etc_data_flags_tavrin", "tutorialFlg")) & 1, 1);
}

}  // namespace
