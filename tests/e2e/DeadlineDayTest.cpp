#include "ScriptRun.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

namespace {

/// A game saved on the last day of chapter 1 at 20:50, past the lessons, with 25 gems, in the run's save folder.
void seedDeadlineDay(const ScriptRun& run) {
    HeadlessGame game;
    game.settings.dataDir = run.temp.path() / "saves";
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    DailyData& daily = *manager.daily;
    daily.startDaily(DailyData::START_CHAPTER);
    daily.setOpFlg(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    daily.setChapterDayCount(daily.time_limit() - 1);
    daily.setHour(20);
    daily.setMinute(50);
    manager.setGem(25);
    manager._save("test");
}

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
