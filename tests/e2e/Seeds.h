#pragma once

#include <functional>

#include "SeededRun.h"
#include "state/ItemInventory.h"
#include "state/OBJECT_ITEM.h"
#include "state/OrderData.h"
#include "state/OrderMaster.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

// The saves that the scripts of tests/e2e start from, each made by the game itself in the run's save folder.

inline constexpr int COUPONS = 4;

/// Launches the game in the run's save folder, starts chapter 1 past the opening and the lessons, lets `set` shape
/// the run, and saves it.
inline void seedSave(const ScriptRun& run, const std::function<void(HeadlessGame&, StatusManager&, DailyData&)>& set) {
    HeadlessGame game;
    game.settings.dataDir = run.temp.path() / "saves";
    game.launchToTitle();
    StatusManager& manager = *game.app().manager;
    DailyData& daily = *manager.daily;
    daily.startDaily(DailyData::START_CHAPTER);
    daily.setOpFlg(1);
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    set(game, manager, daily);
    manager._save("test");
}

/// A game saved on the last day of chapter 1 with its target found, past the lessons, in a game that cleared
/// chapter 1 once before, so that the chapter's tool comes as coupons.
inline void seedChapterEnd(const ScriptRun& run) {
    seedSave(run, [](HeadlessGame&, StatusManager& manager, DailyData& daily) {
        manager.archives->setOpFlg(1);
        manager.archives->setClearChapterRecord(1);
        daily.setChapterDayCount(daily.time_limit() - 1);
        daily.setChapterMissionTasseiFlg(1);
        manager.setCoupon(COUPONS);
    });
}

/// A game saved on the last day of chapter 1 at 20:50, past the lessons, with 25 gems, in the run's save folder.
inline void seedDeadlineDay(const ScriptRun& run) {
    seedSave(run, [](HeadlessGame&, StatusManager& manager, DailyData& daily) {
        daily.setChapterDayCount(daily.time_limit() - 1);
        daily.setHour(20);
        daily.setMinute(50);
        manager.setGem(25);
    });
}

/// A game saved on the first morning of chapter 1, past the lessons and with nothing to announce, in the run's save
/// folder: the old man's order for coffee beans is open, and the bag holds those beans, appraised, and `more` items.
inline void seedGame(const ScriptRun& run, int more = 1) {
    seedSave(run, [more](HeadlessGame& game, StatusManager& manager, DailyData& daily) {
        const Pro& pro = *game.app().pro;
        for (int index = 1; index <= 10; ++index) manager.archives->setNotifiedNewSPItemPop(index);
        const OrderProperty& order = *pro.ORDER_DB->getData(1);
        daily.addClientOrder(std::make_shared<OrderData>(&order));
        daily.inventory->addData(std::make_shared<OBJECT_ITEM>(5, order.wantObject, true));
        for (int item = 0; item < more; ++item) {
            daily.inventory->addData(std::make_shared<OBJECT_ITEM>(20 + item, pro.objectDataTemplates[9 + item]));
        }
        daily.orderJokenCheck();
    });
}
