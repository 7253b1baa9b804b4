#include "ScriptRun.h"

namespace {

/// Plays tests/e2e/first_purchase.txt with the real program, as CI does, and reads the save it leaves.
TEST(FirstPurchaseTest, ANewGameBuysTheLessonsItemAfterLookingAtItWithTheHandAndTheLoupe) {
    ScriptRun run;
    ASSERT_TRUE(run.play("first_purchase.txt")) << run.output;

    // The lesson's item in the bag: object 1 at 5, not appraised, without a coupon; the chapter's 50 less its price.
    EXPECT_EQ(run.savedValue("etc_data_daily_tavrin", "inventory"), "5\t1\t0\t0\t\n");
    EXPECT_EQ(run.savedValue("etc_data_daily_tavrin", "money"), "45");
    EXPECT_EQ(std::stoi(run.savedValue("etc_data_flags_tavrin", "tutorialFlg")) & 1, 1);
}

}  // namespace
