#include "ScriptRun.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int COUPONS = 4;

/// A game saved on the last day of chapter 1 with its target found, past the lessons, in a game that cleared
/// chapter 1 once before, so that the chapter's tool comes as coupons.
void seedChapterEnd(const ScriptRun& run) {
    HeadlessGame game;
    game.settings.dataDir = run.temp.path() / "saves";
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    DailyData& daily = *manager.daily;
    daily.startDaily(DailyData::START_CHAPTER);
    daily.setOpFlg(1);
    manager.archives->setOpFlg(1);
    manager.archives->setClearChapterRecord(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    daily.setChapterDayCount(daily.time_limit() - 1);
    daily.setChapterMissionTasseiFlg(1);
    manager.setCoupon(COUPONS);
    manager._save("test");
}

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

}  // namespace
