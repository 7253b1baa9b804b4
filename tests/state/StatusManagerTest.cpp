/*
 * Checks what the game's state keeps, announces and forgets over save points, suspends and
 * restarts. Each test begins at the title with five treasures and changes the state through the
 * manager or its parts. Calling start() again stands for a killed game, since it saves nothing by
 * itself: what is still there afterwards must have been written by `_save`, `_chudan` or a video
 * reward. Announcements are read from `events`, which fills only after listenFor().
 */
#include <cmath>

#include "StateTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StatusManagerTest : public StateTest {
protected:
    // Later tests rely on these numbers: 1 to 3 share a category, 4 is not in use, and 5 is alone
    // in category 2.
    StatusManagerTest() {
        masters.addTreasures(3, {});
        masters.addTreasure({.inUse = false});
        masters.addTreasure({.categoly = 2});
        start();
    }

    // The manager counts a second as 24 calls of its loop, and its video status is brought up to
    // date along the way.
    void tickOneSecond() {
        for (int tick = 0; tick < 24; ++tick) manager().play_loop();
    }
};

TEST_F(StatusManagerTest, GemsStartAtFifteenAndAreCapped) {
    listenFor({GameEvent::UPDATE_GEMS});
    manager().setGem(15);
    // Neither an unchanged value nor one that is not a number may raise an event.
    manager().setGem(NAN);
    EXPECT_THAT(events, IsEmpty());
    manager().setGem(1000);
    EXPECT_THAT(events, ElementsAre("gem"));
    manager().setGem(-INFINITY);
    // The cap made 999 of the 1000, and the infinite value is ignored rather than clamped to a
    // lower bound.
    EXPECT_EQ(manager().gem(), 999);
}

TEST_F(StatusManagerTest, ChangesLastOnlyThroughASavePointOrASuspend) {
    manager().setGem(1);
    // Nothing was saved, so the gem count falls back to its starting value.
    start();
    EXPECT_EQ(manager().gem(), 15);

    manager().setGem(2);
    archives().setOpFlg(1);
    manager()._save("test");
    start();
    EXPECT_EQ(manager().gem(), 2);
    EXPECT_EQ(archives().op_flg(), 1);

    archives().setRetryCnt(3);
    manager()._chudan();
    archives().setRetryCnt(4);
    // A second suspend while already suspended writes nothing, so the 4 is lost and the 3 of the
    // first one returns.
    manager()._chudan();
    EXPECT_FALSE(manager().play_loop());
    start();
    EXPECT_EQ(archives().retryCnt(), 3);
}

TEST_F(StatusManagerTest, ListsChangedOneElementAtATimeLastThroughASavePointAndASuspend) {
    for (const bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "suspend" : "save point");
        // Each round uses its own index, so what the first round saved cannot make the second one
        // pass.
        const int index = suspend ? 2 : 1;
        daily().startDaily(DailyData::START_CHAPTER);
        archives().setFoundTresureFlg(index, 1);
        // Another treasure than the found one, because a find turns on all the hints and would
        // hide whether this value was kept.
        archives().setCatalogJoukenStatus(index + 2, 1 | 2);
        archives().setNotifiedNewTresurePop(index);
        archives().setNotifiedNewSPItemPop(index);
        daily().setOrderClearCount(index, 1);
        if (suspend) {
            manager()._chudan();
        } else {
            manager()._save("test");
        }
        start();
        EXPECT_EQ(archives().getFoundTresureFlg(index), 1);
        EXPECT_EQ(archives().getCatalogJoukenStatus(index + 2), 1 | 2);
        EXPECT_EQ(archives().checkFindNewTresure(), 0) << "announced once, never again";
        EXPECT_EQ(daily().getOrderClearCount(index), 1);
    }
}

TEST_F(StatusManagerTest, ASavePointWhileSuspendedLeavesTheTimeStampAlone) {
    const StoreData& ticker = MySqlLite::getLocal("ticker_tavrin")->data;
    // Copied as a number, since `ticker` refers to the live store and would show any later change.
    const double before = ticker.getNumber("lastTime");
    manager()._chudan();
    driver->sleep(60);
    manager().setGem(2);
    manager()._save("test");
    // The stamp must still tell when the game was suspended, although a minute has passed and a
    // save point was made; only `_active` moves it on.
    EXPECT_EQ(ticker.getNumber("lastTime"), before);
    EXPECT_FALSE(flags().isStatusHenka);
    manager()._active();
    EXPECT_EQ(ticker.getNumber("lastTime"), time.epochMs());
}

TEST_F(StatusManagerTest, AWatchedVideoPaysAndCoolsDownAcrossARestart) {
    tickOneSecond();
    EXPECT_EQ(manager().cm_statusFlg, StatusManager::AD_STATUS_AVAILABLE);
    listenFor({GameEvent::COMPLETE_VIDEO, GameEvent::UPDATE_GEMS, GameEvent::UPDATE_CM_STATUS});
    time.setEpochMs(1'700'000'000'123);
    manager().onCompletedVideoReward(false);
    manager().onCompletedVideoReward(true);
    // The failed video reports -1 and pays nothing. The completed one raises the gem and status
    // events before its own.
    EXPECT_THAT(events, ElementsAre("complete_video:-1", "gem", "cm_status", "complete_video:1"));
    EXPECT_EQ(manager().getCmCoolingSEC(), 300);

    start();
    // 15 and the reward of 10, with no `_save` by the test: the reward has to save itself.
    EXPECT_EQ(manager().gem(), 25);
    EXPECT_EQ(archives().dougaCnt(), 1);
    // Times are counted from the reward's moment taken up to the next whole second,
    // 1,700,000,001,000. After 10.2 seconds 289.8 are left, which shows as 289.
    time.setEpochMs(1'700'000'001'000 + 10'200);
    tickOneSecond();
    EXPECT_EQ(manager().getCmCoolingSEC(), 289);

    events.clear();
    // The restart dropped the earlier listeners, so they are registered anew.
    listenFor({GameEvent::UPDATE_CM_STATUS, GameEvent::UPDATE_AD_COOL_SEC});
    // Half a second before the end of the 300, so the two seconds of ticks must bring one last
    // countdown event and then the change to available.
    time.setEpochMs(1'700'000'001'000 + 299'500);
    tickOneSecond();
    tickOneSecond();
    EXPECT_THAT(events, ElementsAre("cm_cool_sec", "cm_status"));
    EXPECT_EQ(manager().cm_statusFlg, StatusManager::AD_STATUS_AVAILABLE);
}

TEST_F(StatusManagerTest, AKillRightAfterAVideoRewardKeepsItsCoolDownAndItsGemsOnce) {
    const struct {
        const char* how;
        bool suspended;
        double at;
    } cases[] = {{"rewarded while suspended for the video", true, 1'700'000'000'000},
                 {"rewarded while playing", false, 1'800'000'000'000}};
    // The second time lies far beyond the first, so the cool-down of the first case is over and a
    // video is available again.
    for (const auto& [how, suspended, at] : cases) {
        SCOPED_TRACE(how);
        start();
        // The case before ended with 25 gems; saving 15 makes the same total right for both.
        manager().setGem(15);
        manager()._save("test");
        time.setEpochMs(static_cast<std::int64_t>(at));
        tickOneSecond();
        ASSERT_EQ(manager().cm_statusFlg, StatusManager::AD_STATUS_AVAILABLE);
        if (suspended) manager()._chudan();
        manager().onCompletedVideoReward(true);
        const int dougaCnt = archives().dougaCnt();

        start();  // killed: nothing more was saved
        // 25 shows that the 10 gems were paid once; losing them would leave 15 and paying twice
        // would give 35.
        EXPECT_EQ(manager().gem(), 25);
        EXPECT_EQ(archives().dougaCnt(), dougaCnt);
        EXPECT_EQ(manager().getCMLastViewTime(), at);
        time.setEpochMs(static_cast<std::int64_t>(at) + 60'000);
        tickOneSecond();
        EXPECT_EQ(manager().cm_statusFlg, StatusManager::AD_STATUS_COOLING);
        // 60 of the 300 seconds have passed since the reward, so the restart did not begin the
        // cool-down afresh.
        EXPECT_EQ(manager().getCmCoolingSEC(), 240);
    }
}

TEST_F(StatusManagerTest, TheFirstPurchaseEndsItsLessonAndTheNextSaveSwitchesTheInterstitialsOn) {
    daily().startDaily(DailyData::START_CHAPTER);
    manager()._save("test");
    EXPECT_FALSE(manager().interAdHouchiOn());
    // Putting the object into the bag completes the lesson by itself, but the switch waits for the
    // next save.
    addToBag(1);
    EXPECT_EQ(flags().tutorialFlg(), Tutorial::HOW_TO_COMMAND1);
    manager()._save("test");
    EXPECT_TRUE(manager().interAdHouchiOn());

    // At a launch only a finished first day switches them on.
    flags().setTutorialFlg(Tutorial::HOW_TO_COMMAND1 | Tutorial::HOW_TO_SELL);
    manager()._save("test");
    // A fresh manager on the running app stands in for a launch.
    EXPECT_FALSE(StatusManager(app()).interAdHouchiOn());
    flags().setTutorialFlg(flags().tutorialFlg() | Tutorial::HOW_TO_TAVRIN);
    // The last flag was not saved, so this relies on a new manager seeing flags that have only
    // been set.
    EXPECT_TRUE(StatusManager(app()).interAdHouchiOn());
}

TEST_F(StatusManagerTest, AFindIsAnnouncedOnceAndRevealsEveryHint) {
    listenFor({GameEvent::FIND_NEW_TRESURE, GameEvent::UPDATE_HINT_FLGS});
    archives().setCatalogJoukenStatus(5, 1);
    EXPECT_EQ(archives().getCatalogJoukenStatus(5), 1);
    for (const int treasure : {5, 5, 4, 2}) archives().setFoundTresureFlg(treasure, 1);
    // The second find of treasure 5 is silent, and the hints that a find reveals raise no hint
    // event of their own.
    EXPECT_THAT(events, ElementsAre("cheat:2", "find_new_tresure:5", "find_new_tresure:4", "find_new_tresure:2"));
    manager()._save("test");

    start();
    // 7 is 1 | 2 | 4, all three hints, though only the first was set by hand.
    EXPECT_EQ(archives().getCatalogJoukenStatus(5), 7);
    // The pending finds come in order of number, not of discovery. Treasure 4 is passed over as it
    // is not in use, and 0 means none is left.
    for (const int next : {2, 5, 0}) {
        EXPECT_EQ(archives().checkFindNewTresure(), next);
        archives().setNotifiedNewTresurePop(next);
    }
}

TEST_F(StatusManagerTest, CompletionCountsOnlyTreasuresInUse) {
    for (const int treasure : {1, 2, 4}) archives().setFoundTresureFlg(treasure, 1);
    // Entries are by category: 2 of the 3 in category 1 give 67, and the found treasure 4 does not
    // count. Over all it is 2 of 4, so 50.
    EXPECT_THAT(archives().getCatalogCompletes(), ElementsAre(0, 67, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(archives().getCatalogCompletePercent(), 50);
    archives().setFoundTresureFlg(3, 1);
    EXPECT_FALSE(archives().isAllCompletes());
    archives().setFoundTresureFlg(5, 1);
    EXPECT_TRUE(archives().isAllCompletes());
}

TEST_F(StatusManagerTest, UnlockedToolsAndDistrictsAreAnnouncedInRowOrder) {
    daily().command_kaihou_flags[4] = daily().area_kaihou_flgs[2] = true;
    // Tools and districts share one numbering with the tools first: tool 4 is 4 and district 2 is
    // 7.
    for (const int next : {4, 7, 0}) {
        EXPECT_EQ(archives().checkFindNewSPItem(), next);
        archives().setNotifiedNewSPItemPop(next);
    }
}

TEST_F(StatusManagerTest, TheOtherEndingIsHintedOnlyAfterTheFirstAlone) {
    // Endings are bits: 1 is the first alone and 3 is both. The hint is due only for 1, and only
    // until it has been shown.
    for (const auto& [endings, shown, due] : {std::tuple{0, 0, false}, {1, 0, true}, {1, 1, false}, {3, 0, false}}) {
        archives().setEndingPlayFlg(endings);
        archives().setNoticeAnotherEndPopFlg(shown);
        EXPECT_EQ(archives().checkNoticeAnotherEnd(), due) << endings << " " << shown;
    }
}

}  // namespace
