/*
 * Plays whole runs of the day and chapter state and checks what survives a save, a relaunch, a
 * retry or a damaged store. Most tests change the live state, save it, relaunch with start() and
 * then choose with startDaily() how the run is taken up: continued, from the chapter's start, or
 * as a retry. The run lives in one store and the chapter's starting snapshot in a second one with
 * the ending "_backup_c", while gems and archives have stores of their own. Tests that damage data
 * write straight into these stores.
 */
#include <cmath>

#include "StateTest.h"
#include "parts/Clock.h"
#include "parts/Header.h"
#include "town/TownScene.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The master tables must be filled before startRun(). Order 3 alone asks for object 4 and the
// other fifteen ask for object 1, so one kind of treasure can serve several orders.
class DailyDataTest : public StateTest {
protected:
    DailyDataTest() {
        masters.addTreasures(2, {});
        for (int order = 1; order <= 16; ++order) masters.addOrder(order == 3 ? 4 : 1);
        startRun();
    }

    // Packs the time into one readable number, so 20:30 becomes 2030. These are not minutes and
    // must not be subtracted.
    int clock() { return daily().hour() * 100 + daily().minute(); }
    // The full round trip through storage: what a test reads afterwards has been written, loaded
    // by a new launch and taken up as a continued run.
    void saveAndContinue() {
        manager()._save("test");
        start();
        daily().startDaily(DailyData::START_CONTINUE);
    }
    // Ends only when a bad end is reached, so the current chapter must have a day limit that can
    // run out.
    void runOutOfDays() {
        while (!daily().isBadEnd) nextDay();
    }
    // Returns a reference into the live store, so a test can both read what was written and plant
    // broken values.
    StoreData& saved(const std::string& ending = "") { return MySqlLite::getLocal("daily_tavrin" + ending)->data; }
};

TEST_F(DailyDataTest, ADayRunsFromTenToNineAndIsWrittenIntoTheLedger) {
    EXPECT_EQ(daily().chapter(), 1);
    EXPECT_EQ(daily().money(), 100);
    EXPECT_EQ(daily().nokoriDays(), 3);
    listenFor({GameEvent::UPDATE_TIME});
    // The sixty minutes passed while paused must not count: 10:00 plus 630 minutes is 20:30 only
    // if they are ignored.
    daily().TIME_PAUSE = true;
    daily().advanceTime(60);
    daily().TIME_PAUSE = false;
    daily().advanceTime(630);
    EXPECT_EQ(clock(), 2030);
    EXPECT_FALSE(daily().isDayEnd);
    daily().advanceTime(45);
    // The first 45 minutes would lead to 21:15 and are cut at 21:00; the second have nowhere to
    // go. Four advances therefore send only two time events.
    daily().advanceTime(45);
    EXPECT_EQ(clock(), 2100);
    EXPECT_TRUE(daily().isDayEnd);
    EXPECT_THAT(events, ElementsAre("time", "time"));

    daily().setTotalSales(70);
    daily().setTotalCost(30);
    daily().setGomiBoughtFlg(1);
    // These values are the opposite of what a morning should show, so the checks after nextDay()
    // prove a reset and not a leftover.
    daily().isDayBreak = false;
    daily().TIME_PAUSE = true;
    Clock::ALERT_FIN_FLGS = 5;
    nextDay();
    EXPECT_EQ(clock(), 1000);
    EXPECT_EQ(daily().dayCount(), 2);
    EXPECT_EQ(daily().nokoriDays(), 2);
    EXPECT_EQ(daily().gomi_bought_flg(), 0);
    EXPECT_TRUE(daily().isDayBreak && !daily().isDayEnd && !daily().TIME_PAUSE);
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 0);

    nextDay();
    saveAndContinue();
    // The newest day comes first. Four days are asked for but only two have ended, and the list is
    // not padded.
    EXPECT_THAT(daily().getTsuChoSalesRecent(4), ElementsAre(0, 70));
    EXPECT_THAT(daily().getTsuChoCostRecent(1), ElementsAre(0));
    EXPECT_EQ(archives().dayCount(), 2);
}

TEST_F(DailyDataTest, AContinuedDayKeepsItsClockWithinBusinessHours) {
    const int done = Tutorial::ALL_COMPLETE;
    // Each case is the saved time, the tutorial flags and the expected time. 9:40 is raised to
    // opening time, 21:00 is lowered to 20:50 so that the day is not over on arrival, and a run
    // without the HOW_TO_SELL bit begins at 10:00.
    const std::tuple<int, int, int> cases[] = {
        {1530, done, 1530}, {940, done, 1000}, {2100, done, 2050}, {1530, done & ~Tutorial::HOW_TO_SELL, 1000}};
    for (const auto& [savedAt, tutorial, expected] : cases) {
        daily().setHour(savedAt / 100);
        daily().setMinute(savedAt % 100);
        daily().setTotalSales(70);
        flags().setTutorialFlg(tutorial);
        saveAndContinue();
        EXPECT_EQ(clock(), expected);
    }
}

TEST_F(DailyDataTest, TheDaysTotalsOutliveARelaunchAndAnAbsenceAndOnlyTheChaptersStartBeginsThemAtZero) {
    const struct {
        const char* how;
        bool relaunch;
        int position;
        double sales, cost;
    } cases[] = {
        {"relaunched and continued", true, DailyData::START_CONTINUE, 10, 5},
        {"continued from the title after an absence", false, DailyData::START_CONTINUE, 10, 5},
        {"the chapter started again", false, DailyData::START_CHAPTER, 0, 0},
        {"relaunched and the chapter started again", true, DailyData::START_CHAPTER, 0, 0},
    };
    for (const auto& [how, relaunch, position, sales, cost] : cases) {
        SCOPED_TRACE(how);
        // Starting the chapter afresh wipes the totals and ledger that the previous case left
        // behind.
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setHour(14);
        daily().setMinute(50);
        daily().setTotalCost(5);
        daily().setTotalSales(10);
        manager()._save("test");
        if (relaunch) start();
        daily().startDaily(position);
        EXPECT_EQ(daily().totalSales(), sales);
        EXPECT_EQ(daily().totalCost(), cost);
        // Closing the day moves the totals into the ledger, which shows that the restored numbers
        // are the ones booked and not merely displayed.
        daily().dayEndShori();
        EXPECT_THAT(daily().getTsuChoSalesRecent(1), ElementsAre(sales));
        EXPECT_THAT(daily().getTsuChoCostRecent(1), ElementsAre(cost));
    }
}

TEST_F(DailyDataTest, AmountsAreClamped) {
    listenFor({GameEvent::UPDATE_WALLET});
    // Each pair is the value set and the money read back. NaN leaves the maximum in place, and the
    // last zero changes nothing, so only two of the four calls send an event.
    for (const auto& [value, money] :
         {std::pair<double, double>{1e11, 99'999'999'999}, {NAN, 99'999'999'999}, {-5, 0}, {0, 0}}) {
        daily().setMoney(value);
        EXPECT_EQ(daily().money(), money);
    }
    EXPECT_THAT(events, ElementsAre("money", "money"));
    // The record keeps the highest amount ever held, although the money has since dropped to 0.
    EXPECT_EQ(saved().getNumber("max_money"), 99'999'999'999);
    manager().setCoupon(1000);
    manager().setCoupon(INFINITY);
    EXPECT_EQ(manager().coupon(), 999);
}

TEST_F(DailyDataTest, AClearedChapterGivesItsRewardOrCouponsAndTheNextFund) {
    listenFor({GameEvent::CHANGE_CHAPTER});
    Header::chapter_tassei_check_mark_visible = true;
    daily().setChapterMissionTasseiFlg(1);
    // The extra day belongs to the chapter in which it was given; the next one has its plain three
    // days again.
    daily().extendZanDays(1);
    clearChaptersUntil(2);
    EXPECT_THAT(daily().command_kaihou_flags, ElementsAre(0, 1, 0, 0, 1, 0, 0));
    EXPECT_EQ(manager().coupon(), 0);
    // The 100 still in hand is carried over and chapter 2 adds its fund of 200.
    EXPECT_EQ(daily().money(), 300);
    EXPECT_EQ(daily().nokoriDays(), 3);
    EXPECT_EQ(daily().chapterMissionTasseiFlg(), 0);
    EXPECT_THAT(daily().getTsuChoSalesRecent(4), IsEmpty());
    EXPECT_FALSE(Header::chapter_tassei_check_mark_visible);
    EXPECT_THAT(events, ElementsAre("chapter"));

    // Each pair is a chapter and the coupons that clearing it gives. The chapters must ascend,
    // because the same run is played on from one case to the next.
    for (const auto& [chapter, coupons] : {std::pair{2, 2}, {7, 0}, {10, 3}, {20, 3}, {22, 4}, {30, 4}}) {
        clearChaptersUntil(chapter);
        // Emptied after the chapter is reached, so that the count below comes from clearing this
        // chapter alone.
        manager().setCoupon(0);
        clearChaptersUntil(chapter + 1);
        EXPECT_EQ(manager().coupon(), coupons) << chapter;
        EXPECT_EQ(daily().area_kaihou_flgs[2], chapter >= 7);
    }
    EXPECT_THAT(daily().area_kaihou_flgs, ElementsAre(0, 1, 1, 1, 1, 1));
    EXPECT_EQ(daily().time_limit(), 1'000'000);
}

TEST_F(DailyDataTest, ABadEndComesAfterTheLastDayAndItsRetryGoesBackToTheChaptersStart) {
    // Bought before chapter 2 begins, so it is part of the snapshot. The second item, the order
    // and the money set below come later and must vanish with the retry.
    addToBag(1)->setTavrinzumi(true);
    clearChaptersUntil(2);
    addToBag(2);
    accept(1);
    daily().setMoney(1);
    manager().setCoupon(4);
    daily().extendZanDays(1);
    runOutOfDays();
    // Three days plus the extension of one: the bad end waits for the extended limit.
    EXPECT_EQ(daily().chapterDayCount(), 4);
    manager()._save("test");

    start();
    // A run saved at its bad end does not count as one to be resumed, but the backup values of its
    // chapter can still be read.
    EXPECT_FALSE(daily().isExistChudanData());
    EXPECT_EQ(daily().backupChapter(), 2);
    EXPECT_EQ(daily().backup_money(), 300);
    // A static value that outlives the run, set to something else to show that the retry puts it
    // back to 0.
    TownScene::LOAD_AREA = 3;
    daily().startDaily(DailyData::START_RETRY);
    EXPECT_EQ(TownScene::LOAD_AREA, 0);
    EXPECT_FALSE(daily().isBadEnd);

    saveAndContinue();
    EXPECT_TRUE(daily().isExistChudanData());
    // The four coupons held at the bad end are kept and the retry adds two.
    EXPECT_EQ(manager().coupon(), 6);
    EXPECT_EQ(daily().money(), 300);
    EXPECT_EQ(daily().nokoriDays(), 3);
    EXPECT_EQ(bag().length(), 1);
    EXPECT_EQ(bag().unknownItems(), 0);
    EXPECT_THAT(daily().clientOrders, IsEmpty());
}

TEST_F(DailyDataTest, ARetrysCouponsGoIntoTheChaptersStartInTheRetrysOwnCommit) {
    const struct {
        const char* how;
        bool killedBeforeTheScene;
    } cases[] = {{"relaunched after the retry's commit", true}, {"relaunched after the map's save", false}};
    for (const auto& [how, killedBeforeTheScene] : cases) {
        SCOPED_TRACE(how);
        daily().retryNewGame(DailyData::NORMAL_MODE);
        daily().startDaily(DailyData::START_CHAPTER);
        clearChaptersUntil(2);
        manager().setCoupon(4);
        runOutOfDays();
        manager()._save("test");
        start();
        {
            // The batch lasts until the closing brace, so what the retry and the save write is
            // committed together. A relaunch right behind it must find the run and the snapshot in
            // agreement.
            const MySqlLite::Batch batch;
            daily().startDaily(DailyData::START_RETRY);
            manager()._save("retry");
        }
        if (!killedBeforeTheScene) manager()._save("scene");
        start();
        EXPECT_EQ(manager().coupon(), 6);
        EXPECT_EQ(saved("_backup_c").getInt("coupon"), 6);
        // A chapter start reloads the snapshot, so the six coupons last only because the retry
        // wrote them there as well.
        daily().startDaily(DailyData::START_CHAPTER);
        EXPECT_EQ(manager().coupon(), 6) << "a quick retry keeps them";
    }
}

TEST_F(DailyDataTest, TheToolsOfTheClearedChaptersAreKnownAtABadEndAfterARelaunch) {
    clearChaptersUntil(6);
    const auto tools = daily().command_kaihou_flags;
    // Guards the comparison below, which would say little if no tools had been unlocked.
    ASSERT_GT(std::ranges::count(tools, true), 1);
    runOutOfDays();
    manager()._save("test");
    const struct {
        const char* how;
        int position;
    } cases[] = {{"continued", DailyData::START_CONTINUE}, {"gone on", DailyData::START_NEXT}};
    for (const auto& [how, position] : cases) {
        SCOPED_TRACE(how);
        start();
        daily().startDaily(position);
        EXPECT_TRUE(daily().isBadEnd);
        EXPECT_EQ(daily().command_kaihou_flags, tools);
    }
}

TEST_F(DailyDataTest, AQuickRetryLeavesNothingOfTheDiscardedTry) {
    manager().setCoupon(4);
    daily().extendZanDays(2);
    manager()._save("test");
    daily().startDaily(DailyData::START_CHAPTER);
    saveAndContinue();
    // The coupons and extra days were saved before the chapter was restarted, so this also shows
    // that the restart replaced them in the store.
    EXPECT_EQ(manager().coupon(), 0);
    EXPECT_EQ(daily().time_limit(), 3);
}

TEST_F(DailyDataTest, ANewGameKeepsOnlyGemsToolsAndArchives) {
    clearChaptersUntil(8);
    manager().setGem(3);
    daily().extendZanDays(2);
    addToBag(1)->setTavrinzumi(true);
    daily().retryNewGame(DailyData::NORMAL_MODE);
    manager()._save("test");

    start();
    EXPECT_THAT(saved().entries, IsEmpty());
    // After a new game has been chosen and the game relaunched there is no run until startDaily()
    // is called, and adding to the bag is refused.
    EXPECT_THROW(addToBag(1), std::logic_error);
    daily().startDaily(DailyData::START_CHAPTER);
    EXPECT_EQ(daily().chapter(), 1);
    EXPECT_EQ(daily().money(), 100);
    EXPECT_EQ(daily().time_limit(), 3);
    EXPECT_EQ(manager().coupon(), 0);
    EXPECT_EQ(manager().gem(), 3);
    // Chapter 8 was reached but not cleared, so the record stands at 7.
    EXPECT_EQ(archives().maxRecordChapter(), 7);
    EXPECT_TRUE(daily().command_kaihou_flags[2]);
    EXPECT_FALSE(daily().area_kaihou_flgs[2]);

    // The tool of chapter 1 is owned already.
    clearChaptersUntil(2);
    EXPECT_EQ(manager().coupon(), 2);
}

TEST_F(DailyDataTest, TheHardModeHalvesEveryFund) {
    daily().retryNewGame(DailyData::HARD_MODE);
    daily().startDaily(DailyData::START_CHAPTER);
    clearChaptersUntil(2);
    // Half of chapter 1's fund of 100 plus half of chapter 2's fund of 200.
    EXPECT_EQ(daily().money(), 50 + 100);
}

TEST_F(DailyDataTest, AnUnloadableRunFallsBackToTheSnapshotAndThenToANewGame) {
    clearChaptersUntil(2);
    daily().setMoney(7);
    // Number 999 names no order and is skipped; order 1 beside it is still loaded.
    saved()["now_orders"] = StoreValue::List{999, 1};
    daily().startDaily(DailyData::START_CONTINUE);
    EXPECT_EQ(daily().money(), 7);
    EXPECT_EQ(daily().clientOrders.size(), 1u);

    // A bag entry that names no object is dropped, and the rest of the run goes on.
    saved().list("inventory").push_back(StoreValue::List{5, 999, 0, 0});
    testing::internal::CaptureStderr();
    daily().startDaily(DailyData::START_CONTINUE);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("entry 1 names no object (999)"));
    EXPECT_EQ(daily().chapter(), 2);
    EXPECT_EQ(daily().money(), 7);
    EXPECT_EQ(bag().length(), 0);

    // Without any inventory list the run cannot be loaded at all, so the snapshot of chapter 2
    // takes over and the money is 300 again, not 7.
    saved()["inventory"] = nullptr;
    daily().startDaily(DailyData::START_CONTINUE);
    EXPECT_EQ(daily().chapter(), 2);
    EXPECT_EQ(daily().money(), 300);

    // With both copies unusable only a new game is left, and start() shows that it holds after a
    // relaunch too.
    saved()["inventory"] = saved("_backup_c")["inventory"] = nullptr;
    daily().startDaily(DailyData::START_CONTINUE);
    start();
    EXPECT_EQ(daily().chapter(), 1);
    EXPECT_EQ(daily().money(), 100);
}

TEST_F(DailyDataTest, SavedCountersAndTheBagAreHeldToTheirRangesWhenARunIsContinued) {
    // One entry more than the bag holds, so exactly the sixteenth has to be dropped.
    saved()["inventory"] = StoreValue::List(ItemInventory::MAX_CAPACITY + 1, StoreValue::List{50, 1, 0, 0});
    const std::pair<const char*, StoreValue> values[] = {
        {"dayCount", 2147483647}, {"chapterDayCount", 1e12}, {"extend_days", -4}, {"hour", 99},
        {"minute", "abc"},        {"coupon", 5000},          {"mode", 7}};
    for (const auto& [key, value] : values) saved()[key] = value;
    archives().setDayCount(2147483647);
    MySqlLite::getLocal("archives_tavrin")->data["maxChapter"] = 99;
    manager()._save("odd values");
    // The archives are a store of their own, so they are flushed here for the relaunch to read the
    // planted values.
    MySqlLite::getLocal("archives_tavrin")->flush();
    start();

    testing::internal::CaptureStderr();
    daily().startDaily(DailyData::START_CONTINUE);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_THAT(report, testing::HasSubstr("entry 16 and those after it are dropped"));
    EXPECT_THAT(report, testing::HasSubstr("the saved dayCount 2147483647 is out of range and becomes 99999999"));
    EXPECT_EQ(bag().length(), ItemInventory::MAX_CAPACITY);
    // The store is trimmed along with the bag, so the surplus entry does not come back at the next
    // load.
    EXPECT_EQ(saved().get("inventory").elements().size(), std::size_t{ItemInventory::MAX_CAPACITY});
    EXPECT_EQ(daily().chapter(), 1) << "the run itself is kept";
    // The saved counter is held to 99,999,999, and the day under way is counted one higher.
    EXPECT_EQ(daily().dayCount(), 100'000'000);
    EXPECT_EQ(std::tuple(daily().chapterDayCount(), daily().mode(), saved().getInt("coupon")),
              std::tuple(99'999'999, 2, 999));
    EXPECT_EQ(archives().dayCount(), 99'999'999);
    EXPECT_EQ(archives().maxRecordChapter(), Pro::ENDLESS_CHAPTER) << "no chapter past the endless one";

    // Counting on from the top neither wraps nor trips the sanitizers.
    daily().dayEndShori();
    EXPECT_GT(daily().dayCount(), 0);
    EXPECT_GT(archives().dayCount(), 0);
}

TEST_F(DailyDataTest, SavedGemsAreHeldToTheirRangeLikeMoney) {
    // Each pair is the stored value and the one held after launch. Text counts as 0, and 12 is in
    // range, so it alone must cause no report.
    for (const auto& [saved, held] : {std::pair<StoreValue, double>{-7, 0}, {5000, 999}, {"abc", 0}, {12, 12}}) {
        MySqlLite::getLocal("flags_tavrin")->data["gem"] = saved;
        MySqlLite::getLocal("flags_tavrin")->flush();
        testing::internal::CaptureStderr();
        // Gems are read at launch, before any run is taken up, so the output is captured around
        // start().
        start();
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(manager().gem(), held);
        EXPECT_EQ(report.find("the saved gem") != std::string::npos, held != 12) << report;
    }
}

TEST_F(DailyDataTest, TheBagIsSavedInOrderWithAppraisalsAndCoupons) {
    const auto sold = addToBag(1);
    const auto appraised = addToBag(2);
    auto discounted = std::make_shared<OBJECT_ITEM>(1000, pro().objectDataTemplates[4]);
    discounted->useCoupon();
    bag().addData(discounted);
    bag().removeDataByObject(sold);
    // The item is already gone, so a second removal must do nothing, least of all take another
    // entry.
    bag().removeDataByObject(sold);
    manager()._save("test");
    // Comes after the first save on purpose: the next save has to notice the change and write this
    // entry anew.
    appraised->setTavrinzumi(true);
    manager().dispatchEvent(GameEvent(GameEvent::UPDATE_APPRAISED));

    saveAndContinue();
    ASSERT_EQ(bag().length(), 2);
    EXPECT_EQ(bag().getData(0)->sellValue(), 3);
    // The item cost 1000 and its coupon took off a fifth. The reduced price must come back without
    // being reduced a second time.
    EXPECT_EQ(bag().getData(1)->price(), 800);
    EXPECT_EQ(saved().getInt("buyCount"), 3);
    EXPECT_EQ(saved().getInt("successCount"), 2);

    while (bag().length() < ItemInventory::MAX_CAPACITY) addToBag(1);
    EXPECT_THAT([this] { addToBag(1); }, ThrowsMessage<std::logic_error>("CAPACITY_OVER_ERROR"));
    EXPECT_EQ(saved().list("inventory").size(), 15u);
}

TEST_F(DailyDataTest, HandedOverOrdersArePaidLastFirst) {
    const DailyData::Order orders[] = {accept(1), accept(2), accept(3)};
    EXPECT_EQ(daily().notifyAddOrders.front(), orders[0]->property);
    addToBag(1);
    EXPECT_EQ(orders[0]->joken_tassei_flg, 0);
    const auto appraised = addToBag(1, true);
    // The appraised copy covers orders 1 and 2, which ask for the same object, so only the object
    // of order 3 is still wanted.
    EXPECT_THAT(daily().getOrderTargetList(), ElementsAre(pro().objectDataTemplates[4]));
    // Owning the right object is not enough: nothing is paid until an order is marked as handed
    // over.
    EXPECT_EQ(daily().clientOrderClearRemoveCheck(), nullptr);

    const auto unappraised = bag().getData(0);
    // Two orders are marked but there is only one appraised copy. The later order gets it, the
    // earlier one waits for the next copy, and the unappraised one is never used up.
    orders[0]->clear_flg = orders[1]->clear_flg = 1;
    EXPECT_EQ(daily().clientOrderClearRemoveCheck(), orders[1]);
    EXPECT_THAT(bag().items(), ElementsAre(unappraised));
    addToBag(1, true);
    EXPECT_EQ(daily().clientOrderClearRemoveCheck(), orders[0]);
    EXPECT_THAT(bag().items(), ElementsAre(unappraised));

    saveAndContinue();
    // The starting 100 plus 1000 from the two paid orders together.
    EXPECT_EQ(daily().money(), 1100);
    EXPECT_EQ(manager().coupon(), 2);
    EXPECT_EQ(daily().getOrderClearCount(2), 1);
    EXPECT_EQ(daily().getOrderClearCount(3), 0);
    ASSERT_EQ(daily().clientOrders.size(), 1u);
    EXPECT_EQ(daily().clientOrders[0]->property->index, 3);
}

TEST_F(DailyDataTest, AnOrderIsNeverCompletedWithAnUnappraisedCopy) {
    const DailyData::Order order = accept(1);
    const auto unappraised = addToBag(1);
    const double money = daily().money();
    const int coupons = manager().coupon();
    // Marks the order by force, though the bag cannot meet it. The check must take nothing, pay
    // nothing and clear the mark again.
    order->clear_flg = 1;
    EXPECT_EQ(daily().clientOrderClearRemoveCheck(), nullptr);
    EXPECT_THAT(bag().items(), ElementsAre(unappraised));
    EXPECT_EQ(daily().money(), money);
    EXPECT_EQ(manager().coupon(), coupons);
    EXPECT_EQ(order->clear_flg, 0);
    EXPECT_THAT(daily().clientOrders, ElementsAre(order));
}

TEST_F(DailyDataTest, TheHistoryKeepsTheFifteenNewestOrders) {
    for (int order = 1; order <= 16; ++order) {
        // The bag must hold an appraised copy of what the order asks for, or the order would not
        // be cleared and the history would stay short.
        addToBag(order == 3 ? 4 : 1, true);
        accept(order)->clear_flg = 1;
        daily().clientOrderClearRemoveCheck();
    }
    saveAndContinue();
    ASSERT_EQ(daily().orderClearList.size(), 15u);
    EXPECT_EQ(daily().orderClearList.front()->property->index, 16);
    // The newest order stands first. Sixteen were cleared, so order 1 has dropped off the end and
    // order 2 is the oldest left.
    EXPECT_EQ(daily().orderClearList.back()->property->index, 2);
    EXPECT_EQ(daily().orderClearList.back()->clear_flg, 1);
}

}  // namespace
