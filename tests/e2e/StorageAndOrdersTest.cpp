#include "Seeds.h"

namespace {

const std::string DAILY = "etc_data_daily_tavrin";

/// A saved number of the day's store; 0 when it has none.
int savedNumber(const ScriptRun& run, const std::string& key) {
    const std::string value = run.savedValue(DAILY, key);
    return value.empty() ? 0 : std::stoi(value);
}

/// Plays tests/e2e/storage_desk.txt from that save: the storage, a bag item on the desk and back.
TEST(StorageAndOrdersTest, ABagItemOpensOnTheDeskAndTheStorageIsStillOpenOnReturn) {
    ScriptRun run;
    seedGame(run);
    ASSERT_TRUE(run.play("storage_desk.txt")) << run.output;
    EXPECT_EQ(run.savedValue(DAILY, "now_orders"), "1\n") << "looking changes nothing";
}

/// Plays tests/e2e/order_handover.txt from that save and reads what the hand-over left.
TEST(StorageAndOrdersTest, AMetOrderFromTheListIsHandedOverInItsDistrictAndPaidOnce) {
    ScriptRun run;
    seedGame(run);
    const int money = savedNumber(run, "money");
    const int coupons = savedNumber(run, "coupon");
    ASSERT_TRUE(run.play("order_handover.txt")) << run.output;

    EXPECT_EQ(run.savedValue(DAILY, "now_orders"), "");
    EXPECT_EQ(run.savedValue(DAILY, "order_cleared_hist"), "1\n");
    EXPECT_EQ(savedNumber(run, "money"), money + 15) << "the reward, once";
    EXPECT_EQ(savedNumber(run, "coupon"), coupons + 1);
    std::istringstream bag(run.savedValue(DAILY, "inventory"));
    int items = 0;
    for (std::string line; std::getline(bag, line);) ++items;
    EXPECT_EQ(items, 1) << "the beans went to the old man";
}

}  // namespace
