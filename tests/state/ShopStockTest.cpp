/*
 * Checks what the shops and the lucky bag offer, and at what price, on small master data that each
 * test builds itself. A test fills `masters` first, since starting the game writes them out, then
 * launches, sets the chapter or flags and restocks. Fixed rules are asserted on many restocks in a
 * row, while chances are summed over many draws and compared with a rate within a tolerance. Stock
 * is addressed by district, shop and slot, counted from 1.
 */
#include <set>

#include "StateTest.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Items = std::vector<ItemInventory::Item>;

/// The game's random source is seeded, so the rates below are the same in every run.
class ShopStockTest : public StateTest {
protected:
    // startRun() has already stocked the shops for the chapter before the change, so they are
    // filled again.
    void startAtChapter(int chapter) {
        startRun();
        daily().setChapter(chapter);
        restock();
    }
    // No day is ended here, so a day count set by a test stays put; the price test needs that to
    // hold a sale day over many restocks.
    void restock() { daily().startDaily(DailyData::START_NEXT); }
    template <class Check>
    void onManyDays(Check check, int days = 100) {
        for (int day = 0; day < days && !HasFailure(); ++day) {
            restock();
            check();
        }
    }

    /// What is on sale in a shop, or only what claims to be one treasure.
    Items window(int area, int shop, int treasure = 0) {
        Items items;
        for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
            const auto& item = daily().storeLineups[area][shop][slot];
            // Checked before the filter, so a slot whose status and item disagree fails the test
            // whichever treasure was asked for.
            EXPECT_EQ(daily().storeLineupStatus[area][shop][slot] == DailyData::SLOT_ON_SALE, item != nullptr);
            if (item && (treasure == 0 || item->tresureData()->index == treasure)) items.push_back(item);
        }
        return items;
    }
    static int genuineIn(const Items& items) {
        return std::ranges::count_if(items, [](const auto& item) { return item->objectData()->isTresure; });
    }
    static std::size_t patternsIn(const Items& items) {
        // Compares addresses: two items count as one pattern when they point to the same
        // ObjectData.
        std::set<const ObjectData*> patterns;
        for (const auto& item : items) patterns.insert(item->objectData());
        return patterns.size();
    }
};

TEST_F(ShopStockTest, ANewPlayerFindsTheLessonItemAndTheTargetWithoutDecoys) {
    masters.addTreasures(6, {});
    masters.setTarget(1, 2, 1, 3);
    masters.setTarget(9, 3);
    // Not startRun(), which would mark the tutorial as complete and so end the lesson that puts
    // object 1 into the first slot.
    start();
    daily().startDaily(DailyData::START_CHAPTER);
    onManyDays([this] {
        EXPECT_EQ(daily().storeLineups[1][1][1]->objectData()->index, 1);
        EXPECT_EQ(daily().storeLineups[1][1][1]->price(), 5);
        ASSERT_THAT(window(1, 3, 2), SizeIs(1));
        EXPECT_EQ(genuineIn(window(1, 3, 2)), 1);
        EXPECT_EQ(window(1, 3, 2)[0]->price(), 50);
        EXPECT_THAT(window(1, 2, 2), IsEmpty());
        EXPECT_THAT(window(1, 2, 3), IsEmpty());
        EXPECT_THAT(daily().storeLineupStatus[2][1], Each(DailyData::SLOT_SOLD));
    });
}

TEST_F(ShopStockTest, FromChapterThreeTheTargetHasOneFakeBesideItUntilItIsFound) {
    masters.addTreasures(4, {});
    masters.setTarget(3, 2, 1, 2);
    startAtChapter(3);
    onManyDays([this] {
        // Two items claim to be treasure 2 and one is genuine, so the other is the fake.
        EXPECT_THAT(window(1, 2, 2), SizeIs(2));
        EXPECT_EQ(genuineIn(window(1, 2, 2)), 1);
    });
    daily().setChapterMissionTasseiFlg(1);
    // Once the chapter's mission is met, both the target and its fake leave the shop.
    onManyDays([this] { EXPECT_THAT(window(1, 2, 2), IsEmpty()); });
}

TEST_F(ShopStockTest, AShopHasOneSureGenuineItemAndTheRestAtTheDistrictsRate) {
    masters.addTreasures(150, {.unlock = 12});
    startAtChapter(16);
    for (const auto& [area, rate] : {std::pair{1, 0.3}, {2, 0.4}, {3, 0.5}}) {
        constexpr int DAYS = 100;
        double drawnGenuine = 0;
        onManyDays(
            [&, area = area] {
                for (int shop = 1; shop <= 3; ++shop) {
                    EXPECT_GE(genuineIn(window(area, shop)), 1);
                    // The sure item is taken off, which leaves the five drawn slots of six. Over
                    // 100 days and 3 shops that makes 1500 draws, so a rate of 0.3 means about 450
                    // genuine ones.
                    drawnGenuine += genuineIn(window(area, shop)) - 1;
                }
            },
            DAYS);
        EXPECT_NEAR(drawnGenuine / (DAYS * 3 * 5), rate, 0.04) << area;
    }
}

TEST_F(ShopStockTest, NoPatternShowsTwiceAndFakesOfTheNextChapterFillTheGaps) {
    masters.addTreasure({});
    const int coming = masters.addTreasure({.unlock = 2});
    // Most of the weight lies on the second category, which has no treasures here; the window must
    // fill from the first all the same.
    masters.setShopWeights(1, 1, "0.1\t0.9");
    masters.setShopWeights(1, 2, "0\t1");
    startRun();
    onManyDays([&] {
        // One genuine item and two fakes of the open treasure, plus two fakes of the coming one,
        // make five. The sixth slot stays empty rather than repeat a pattern.
        EXPECT_THAT(window(1, 1), SizeIs(5));
        EXPECT_EQ(patternsIn(window(1, 1)), 5u);
        EXPECT_EQ(genuineIn(window(1, 1, coming)), 0);
        // Entry 0 belongs to no slot; the six real slots are empty because this shop gives the
        // first category no weight.
        EXPECT_THAT(daily().storeLineupStatus[1][2], ElementsAre(0, -1, -1, -1, -1, -1, -1));
    });
}

TEST_F(ShopStockTest, ATreasureAtItsLimitIsGenuineOnlyBesideAnotherGenuineItem) {
    masters.addTreasure({.limit = 1});
    masters.addTreasure({.categoly = 2});
    masters.setShopWeights(1, 3, "0.5\t0.5");
    startRun();
    int overTheLimit = 0;
    onManyDays([&] {
        EXPECT_EQ(genuineIn(window(1, 1)), 1);
        EXPECT_EQ(genuineIn(window(1, 2)), 0);
        // A pattern shows at most once, so both counts are 0 or 1, and treasure 1 may be genuine
        // only when treasure 2 is too.
        EXPECT_LE(genuineIn(window(1, 3, 1)), genuineIn(window(1, 3, 2)));
        overTheLimit += genuineIn(window(1, 3, 1));
    });
    // Without this the comparison above would also pass if treasure 1 were never genuine.
    EXPECT_GT(overTheLimit, 0);
}

TEST_F(ShopStockTest, NewerTreasuresAreFavouredAndInTheEndlessChapterUnfoundOnes) {
    // With six fakes each, either treasure can fill all six slots alone, so the shares are not cut
    // short by a lack of patterns.
    masters.addTreasure({.unlock = 1, .fakes = 6});
    masters.addTreasure({.unlock = 2, .fakes = 6});
    startAtChapter(2);
    double newer = 0;
    onManyDays([&] { newer += window(1, 1, 2).size(); }, 300);
    // The expected share is 0.745, about 1341 of the 1800 slots.
    EXPECT_NEAR(newer / (300 * 6), 0.5 + 0.5 * 0.49, 0.03);

    daily().setChapter(31);
    archives().setFoundTresureFlg(2, 1);
    onManyDays([this] { EXPECT_THAT(window(1, 1, 1), SizeIs(6)); });
}

TEST_F(ShopStockTest, PricesFollowTheDistrictAndTheSaleAndAreRoundedBySize) {
    // The sale factor applies before rounding: 12,345 gives 12,300, but its sale price comes from
    // 12,345 * 0.8 = 9876, cut to 9870. Small prices go up instead, as 101 * 0.8 = 80.8 becomes
    // 81.
    const struct {
        int unlock;
        double cost, price, salePrice;
    } cases[] = {{5, 35, 32, 26},   {6, 650, 580, 460},        {12, 45'000, 38'200, 30'600},
                 {1, 101, 100, 81}, {1, 12'345, 12'300, 9870}, {1, 123'456, 123'000, 98'700}};
    for (const auto& test : cases) masters.addTreasure({.unlock = test.unlock, .cost = test.cost});
    startAtChapter(13);
    for (const bool sale : {false, true}) {
        daily().setChapterDayCount(sale ? 6 : 5);
        onManyDays([&] {
            EXPECT_EQ(daily().SALE_KEISU[1], sale ? 0.8 : 1);
            EXPECT_EQ(daily().SALE_KEISU[2], 1);
            for (const auto& item : window(1, 1)) {
                // Treasures are numbered from 1 in the order they were added, which is the order
                // of the table.
                const auto& expected = cases[item->tresureData()->index - 1];
                EXPECT_EQ(item->price(), sale ? expected.salePrice : expected.price);
            }
        });
    }
}

TEST_F(ShopStockTest, WantedObjectsAreStockedAsFarAsThereIsRoom) {
    masters.addTreasure({.categoly = 2, .unlock = 9});
    masters.addTreasure({.categoly = 3});
    masters.setShopWeights(1, 2, "0\t1");
    masters.setShopWeights(2, 1, "0\t1\t1");
    const int fakeInOneShop = masters.addOrder(2);
    const int soldOnlyInALockedDistrict = masters.addOrder(4);
    startRun();
    accept(soldOnlyInALockedDistrict);
    accept(fakeInOneShop);
    restock();
    // Treasure 1 opens only in chapter 9, so nothing but the accepted order can have brought its
    // fake here.
    ASSERT_THAT(window(1, 2), SizeIs(1));
    EXPECT_EQ(window(1, 2)[0]->objectData()->index, 2);
    EXPECT_EQ(window(1, 2)[0]->price(), 45);
    EXPECT_THAT(window(2, 1), IsEmpty());

    // Eight orders now want the same object, and six slots are all the room there is; wanted
    // objects may repeat a pattern.
    for (int more = 0; more < 7; ++more) accept(fakeInOneShop);
    restock();
    EXPECT_THAT(window(1, 2), SizeIs(6));
    // A single one in the bag is enough to stop the stocking for all eight orders.
    addToBag(2, true);
    restock();
    EXPECT_THAT(window(1, 2), IsEmpty());
}

TEST_F(ShopStockTest, TheLuckyBagHoldsFourTreasuresAndOlderOnesAreMoreOftenGenuine) {
    masters.addTreasures(2, {.unlock = 1});
    masters.addTreasures(2, {.unlock = 12});
    masters.addTreasure({.unlock = 13});
    masters.addTreasure({.limit = 0});
    startAtChapter(12);
    constexpr int BAGS = 2000;
    std::map<int, double> genuineByUnlock;
    for (int draw = 0; draw < BAGS; ++draw) {
        std::set<int> treasures;
        for (const auto& item : daily().getFukubukuroList()) {
            treasures.insert(item->tresureData()->index);
            genuineByUnlock[item->tresureData()->unlock_chapter] += item->objectData()->isTresure;
            ASSERT_EQ(item->price(), 0);
        }
        // Treasure 5 opens a chapter later and treasure 6 has a limit of 0, so neither may appear.
        ASSERT_THAT(treasures, ElementsAre(1, 2, 3, 4));
    }
    // Two treasures of each age in 2000 bags give 4000 draws: about 800 genuine for the old pair,
    // 80 for the new.
    EXPECT_NEAR(genuineByUnlock[1] / (2 * BAGS), 0.2, 0.02);
    EXPECT_NEAR(genuineByUnlock[12] / (2 * BAGS), 0.02, 0.008);
}

TEST_F(ShopStockTest, TooFewTreasuresAndMissingFakesStillGiveATargetAndAFullBag) {
    masters.addTreasure({.limit = 1, .fakes = 0});
    masters.addTreasure({.unlock = 4, .fakes = 0});
    masters.setTarget(3, 1);
    startAtChapter(3);
    EXPECT_THAT(window(1, 1), SizeIs(1));
    // The two treasures have no fakes, hence only two patterns, so a bag of four genuine items has
    // to repeat some.
    EXPECT_EQ(genuineIn(daily().getFukubukuroList()), 4);
}

}  // namespace
