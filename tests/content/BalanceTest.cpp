#include <algorithm>
#include <cstdio>
#include <set>

#include "content/ShippedContent.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"

namespace {

constexpr int TRIES = 40;
/// A round of a district's three shops and its office takes 2.5 of the day's 11 hours.
constexpr int DISTRICTS_A_DAY = 3;

using Goods = std::vector<const OBJECT_ITEM*>;

/// What a careful player saw and earned in the tries at one chapter.
struct ChapterRecord {
    std::set<double> targetPrices;
    std::set<double> goodsPrices;
    std::vector<double> purses;  ///< on the morning of the last day, poorest first

    /// Nine tries in ten end at least this well.
    double unluckyPurse() const { return purses.at(purses.size() / 10); }
    double usualPurse() const { return purses.at(purses.size() / 2); }
};

/// Buys what the money and the bag allow, best return first, and sells it.
double trade(double money, Goods goods) {
    std::ranges::stable_sort(goods, std::greater(),
                             [](const OBJECT_ITEM* item) { return item->appraiseValue() / item->price(); });
    double proceeds = 0;
    int carried = 0;
    for (const OBJECT_ITEM* item : goods) {
        if (item->price() > money || carried == ItemInventory::MAX_CAPACITY) continue;
        money -= item->price();
        proceeds += item->appraiseValue();
        ++carried;
    }
    return money + proceeds;
}

class Balance : public ShippedContent {
protected:
    Balance() {
        daily_.retryNewGame(DailyData::NORMAL_MODE);
        daily_.startDaily(DailyData::START_CHAPTER);
        // Past the lessons, which put an item of their own on sale.
        app().manager->flags->setTutorialFlg(~0);
    }

    ChapterRecord play(const ChapterMission& mission) {
        ChapterRecord record;
        MyUtil::seedRandom(mission.chapter);
        for (int i = 0; i < TRIES; ++i) record.purses.push_back(playOnce(mission, record));
        std::ranges::sort(record.purses);
        return record;
    }

private:
    /// Starts with the fund alone, as the poorest retry does, and keeps the last day for the target.
    double playOnce(const ChapterMission& mission, ChapterRecord& record) {
        double money = mission.getBaseFund(DailyData::NORMAL_MODE);
        for (int day = 0; day < mission.limit; ++day) {
            daily_.setChapter(mission.chapter);
            daily_.setChapterDayCount(day);
            daily_.startDaily(DailyData::START_NEXT);

            int rounds = day + 1 < mission.limit ? DISTRICTS_A_DAY : 0;
            for (int area = Pro::AREA_COUNT; area >= 1; --area) {
                if (!daily_.area_kaihou_flgs[area]) continue;
                const Goods goods = survey(area, mission, record);
                if (rounds-- > 0) money = trade(money, goods);
            }
        }
        return money;
    }

    /// The district's genuine goods, without the target.
    Goods survey(int area, const ChapterMission& mission, ChapterRecord& record) const {
        Goods goods;
        for (const auto& window : daily_.storeLineups[area]) {
            for (const auto& item : window) {
                if (!item || !item->objectData()->isTresure) continue;
                const bool isTarget = item->tresureData() == mission.targets.at(0);
                (isTarget ? record.targetPrices : record.goodsPrices).insert(item->price());
                if (!isTarget) goods.push_back(item.get());
            }
        }
        return goods;
    }

    DailyData& daily_ = *app().manager->daily;
};

std::string rangeOf(const std::set<double>& prices) {
    return MyUtil::numberFormat(*prices.begin()) + " - " + MyUtil::numberFormat(*prices.rbegin());
}

/// Its output is the balance report.
TEST_F(Balance, EveryTargetTakesTradingAndIsWithinReachByTheDeadline) {
    constexpr const char* LINE = "%7s %4s %10s %22s %18s %14s %12s\n";
    std::printf(LINE, "chapter", "days", "fund", "target price", "genuine goods", "unlucky purse", "usual purse");
    for (int chapter = 1; chapter <= Pro::LAST_CHAPTER; ++chapter) {
        SCOPED_TRACE(chapter);
        const ChapterMission& mission = *pro.getChapterMissionData(chapter);
        const double fund = mission.getBaseFund(DailyData::NORMAL_MODE);
        const ChapterRecord record = play(mission);
        ASSERT_FALSE(record.targetPrices.empty());
        ASSERT_FALSE(record.goodsPrices.empty());

        std::printf(LINE, std::to_string(chapter).c_str(), std::to_string(mission.limit).c_str(),
                    MyUtil::numberFormat(fund).c_str(), rangeOf(record.targetPrices).c_str(),
                    rangeOf(record.goodsPrices).c_str(), MyUtil::numberFormat(record.unluckyPurse()).c_str(),
                    MyUtil::numberFormat(record.usualPurse()).c_str());
        EXPECT_LT(fund, *record.targetPrices.begin());
        EXPECT_GE(record.unluckyPurse(), *record.targetPrices.rbegin());
    }
}

TEST_F(Balance, GenuineGoodsPayForTheOddFake) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        SCOPED_TRACE(treasure.trueName);
        // Even when one purchase in five, or in three of the everyday goods, turns out worthless.
        const double successRate = treasure.chapterData ? 4.0 / 5 : 2.0 / 3;
        EXPECT_GT(treasure.hyoukagaku * successRate, treasure.base_cost);

        double fakeValues = 0;
        const auto fakes = fakesOf(treasure);
        for (const ObjectData* fake : fakes) fakeValues += fake->hyoukagaku;
        EXPECT_LT(fakeValues / fakes.size(), treasure.base_cost / 2) << "being fooled must hurt";
    }
}

TEST_F(Balance, AnOrderPaysBetterThanTheOffice) {
    for (int number = 1; number < pro.ORDER_DB->getLength(); ++number) {
        const OrderProperty& order = *pro.ORDER_DB->getData(number);
        EXPECT_GT(order.rewardMoney, order.wantObject->getTresureLink()->hyoukagaku) << order.naiyou;
    }
}

}  // namespace
