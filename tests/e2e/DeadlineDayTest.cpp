#include "Seeds.h"

namespace {

/// Plays tests/e2e/deadline_day.txt with the real program from that save and reads the save it leaves.
TEST(DeadlineDayTest, TheLastDaysLedgerSellsAPostponementForGemsAndTheBoughtDayIsPlayedNext) {
    ScriptRun run;
    seedDeadlineDay(run);
    const std::string daily = "etc_data_daily_tavrin";
    const int limit = std::stoi(run.savedValue(daily, "chapterDayCount")) + 1;
    ASSERT_TRUE(run.play("deadline_day.txt")) << run.output;

    EXPECT_EQ(run.savedValue("etc_data_flags_tavrin", "gem"), "15");
    EXPECT_EQ(run.savedValue(daily, "extend_days"), "1");
    EXPECT_EQ(run.savedValue(daily, "chapter"), "1");
    EXPECT_EQ(run.savedValue(daily, "chapterDayCount"), std::to_string(limit));
    EXPECT_EQ(run.savedValue(daily, "hour"), "10");
}

}  // namespace
