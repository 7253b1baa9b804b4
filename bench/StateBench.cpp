#include <benchmark/benchmark.h>

#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/HeadlessGame.h"

namespace {

/// The shipped master data in the last chapter, where every district is open.
DailyData& startLateGame(HeadlessGame& game) {
    StatusManager& manager = *game.launchToTitle().manager;
    manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    manager.daily->startDaily(DailyData::START_CHAPTER);
    manager.daily->setChapter(Pro::LAST_CHAPTER);
    manager.daily->startDaily(DailyData::START_NEXT);
    return *manager.daily;
}

/// A save point at which every store has changed: the bag, the money, the clock, the gems and the catalogue.
void SavePoint(benchmark::State& state) {
    HeadlessGame game;
    DailyData& daily = startLateGame(game);
    StatusManager& manager = *game.app().manager;
    int n = 0;
    for (auto _ : state) {
        ++n;
        if (daily.inventory->length() == ItemInventory::MAX_CAPACITY) daily.inventory->removeDataByIndex(0);
        daily.inventory->addData(std::make_shared<OBJECT_ITEM>(n, game.app().pro->objectDataTemplates[1]));
        daily.setMoney(n);
        daily.setTotalCost(n);
        daily.setTotalSales(n);
        daily.setMinute(n % 60);
        manager.setGem(n % 100);
        manager.archives->setFoundTresureFlg(1, n % 2);
        game.time.advance(1000);
        manager._save("bench");
    }
}
BENCHMARK(SavePoint)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The start of a day, with all 15 shops to stock.
void StartDaily(benchmark::State& state) {
    HeadlessGame game;
    DailyData& daily = startLateGame(game);
    for (auto _ : state) daily.startDaily(DailyData::START_NEXT);
}
BENCHMARK(StartDaily)->Unit(benchmark::kMicrosecond);

/// The copy that a scene change makes behind the curtain. It waits for the disk.
void BackupCopy(benchmark::State& state) {
    HeadlessGame game;
    DailyData& daily = startLateGame(game);
    for (auto _ : state) {
        daily.setMoney(daily.money() + 1);
        game.app().manager->_save("bench");
        game.app().so->backupEXE();
    }
}
BENCHMARK(BackupCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
