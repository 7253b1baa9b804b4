#include "ScriptRun.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/OrderData.h"
#include "state/OrderMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

namespace {

const std::string DAILY = "etc_data_daily_tavrin";

/// A saved number of the day's store; 0 when it has none.
int savedNumber(const ScriptRun& run, const std::string& key) {
    const std::string value = run.savedValue(DAILY, key);
    return value.empty() ? 0 : std::stoi(value);
}

/// A game saved on the first morning of chapter 1, past the lessons and with nothing to announce, in the run's save
/// folder: the old man's order for coffee beans is open, and the bag holds those beans, appraised, and one more item.
void seedGame(const ScriptRun& run) {
    HeadlessGame game;
    game.settings.dataDir = run.temp.path() / "saves";
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    DailyData& daily = *manager.daily;
    const Pro& pro = *game.app().pro;
    daily.startDaily(DailyData::START_CHAPTER);
    daily.setOpFlg(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    for (int index = 1; index <= 10; ++index) manager.archives->setNotifiedNewSPItemPop(index);
    const OrderProperty& order = *pro.ORDER_DB->getData(1);
    daily.addClientOrder(std::make_shared<OrderData>(&order));
    daily.inventory->addData(std::make_shared<OBJECT_ITEM>(5, order.wantObject, true));
    daily.inventory->addData(std::make_shared<OBJECT_ITEM>(20, pro.objectDataTemplates[9]));
    daily.orderJokenCheck();
    manager._save("test");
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
