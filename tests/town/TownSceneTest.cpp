/*
 * Plays the town street through taps and frame steps, and checks the game state, the visible
 * dialogs and the saved file. TownTest opens a street through TownScene's static members, and its
 * tests cover doors, talks, orders, the job, signboards, lessons and the black market. An order
 * passes from the offer through its notice to readyTheOrder(), then a refreshed street and a
 * second talk that pays it. TownDayEndTest adds the close of the day at 21:00. The last test
 * relaunches on the same data folder to see that a completed order stays completed.
 */
#include "appraisal/AppraiseScene.h"
#include "parts/Footer.h"
#include "platform/text/TextField.h"
#include "state/MyUtil.h"
#include "state/NPCData.h"
#include "state/ObjectData.h"
#include "state/OrderData.h"
#include "state/OrderProperty.h"
#include "story/AlbeitCheck.h"
#include "story/DayEnd.h"
#include "story/DayEndCheck.h"
#include "support/ExpectedImage.h"
#include "support/SavedFile.h"
#include "town/AbstructArea.h"
#include "town/NPC_MC.h"
#include "town/ShopScene.h"
#include "town/TownGame.h"
#include "town/TownScene.h"

namespace {

struct TownTest : TownGame {
    TownScene& town() { return scene<TownScene>(); }
    // Position 0 is no door, 1 to 3 are the numbered boards and 4 is the office. Both statics are
    // set before the scene change, and all districts are unlocked so that a locked one can't
    // affect the result.
    void openTown(int area = 1, int standAt = 0) {
        for (int each = 1; each <= Pro::AREA_COUNT; ++each) daily().area_kaihou_flgs[each] = true;
        TownScene::LOAD_AREA = area;
        TownScene::LAST_SHOP_POSITION = standAt;
        go(sceneClass<TownScene>);
        settle(100);
    }
    NPC_MC& person(int slot) { return *town().town_mc->npc[slot]; }
    // In the order test the label goes from "hassei" for an offer to "normal" once the order is
    // taken, then "tassei" when it can be handed over.
    std::string balloon(int slot) { return person(slot).child("fukidashi").currentLabel(); }
    /// The box's text without the breaks of its layout.
    std::string line() {
        std::string text = dynamic_cast<rt::TextField&>(*driver->find("TownScene.textLayer.npc_txt")).text();
        std::erase(text, '\n');
        return text;
    }
    bool boxShows() { return driver->isVisible("TownScene.textLayer.npcTextDialog"); }
    /// Talks to person n and reads its line to the end.
    std::string talkTo(int slot) {
        tap("TownScene.npc_" + std::to_string(slot));
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
        // can't be used in a function that returns a string.
        EXPECT_TRUE(stepUntil([&] { return boxShows(); }));
        driver->step(80);
        // The line is copied before the tap below, which closes or replaces the box.
        const std::string said = line();
        tap("TownScene.textLayer.npcTextDialog");
        driver->step();
        return said;
    }
    const OrderProperty& order(int index) { return *main().pro->ORDER_DB->getData(index); }
    // Call this once the order has been taken. It adds the wanted item already appraised and has
    // the order conditions checked again; the person in the street is brought up to date
    // separately, by reopening the town or by updateNPC().
    void readyTheOrder(int index) {
        addToBag(order(index).wantObject, true);
        daily().orderJokenCheck();
    }
};

TEST_F(TownTest, AShopOrTheOfficeIsFreeFromItsOwnDoorUntilThePlayerTalksToSomebody) {
    const struct {
        int standAt;
        const char* part;
        bool costs;
    } cases[] = {{1, "shop_1", false}, {2, "shop_1", true},         {0, "shop_1", true}, {3, "kanban_3", false},
                 {4, "tavrin", false}, {4, "tavrin_kanban", false}, {0, "tavrin", true}, {2, "tavrin", true}};
    for (const auto& [standAt, part, costs] : cases) {
        // Both flags start at the opposite of the expected value, so a tap that leaves them alone
        // fails. For standing at 1 and tapping "shop_1", costs is false, the flags start true, and
        // the tap has to write false.
        ShopScene::isTimeAdvance = AppraiseScene::isTimeAdvance = !costs;
        openTown(1, standAt);
        tap(std::string("TownScene.") + part);
        const bool office = std::string(part).starts_with("tavrin");
        EXPECT_EQ(office ? AppraiseScene::isTimeAdvance : ShopScene::isTimeAdvance, costs)
            << part << " from " << standAt;
        EXPECT_EQ(scenes().targetClass(), office ? sceneClass<AppraiseScene> : sceneClass<ShopScene>) << part;
        if (!office) {
            // The part's last character is the shop number: "kanban_3" ends in '3', and '3' - '0'
            // is 3.
            EXPECT_EQ(ShopScene::SHOP_INDEX_NO, part[std::string(part).size() - 1] - '0');
        }
        // The scene change is completed before the next case opens the town again.
        finishSceneChange();
    }

    // Door 1 was free in the first case above, so if the shop now costs time, the talk is what
    // made the difference.
    openTown(1, 1);
    const int before = clockMinutes();
    talkTo(3);
    EXPECT_EQ(clockMinutes() - before, TownScene::TALK_MINUTES) << "every talk costs ten minutes";
    tap("TownScene.shop_1");
    EXPECT_TRUE(ShopScene::isTimeAdvance) << "after a talk the shop's door is left behind";
}

TEST_F(TownTest, InTheCityTheSignboardsAreForShowAndOnlyTheBuildingsLeadIn) {
    openTown(2, 0);
    // Taps a point taken from the board's own coordinates, 8 above its origin, instead of going
    // through tap() with a path. That is why the frame is stepped by hand.
    driver->tap(driver->find("TownScene.kanban_1")->localToGlobal({0, -8}));
    driver->step();
    EXPECT_EQ(scenes().targetClass(), sceneClass<TownScene>);
}

TEST_F(TownTest, AnOrderRunsFromTheOfferToItsRewardAndIsNeverOfferedAgain) {
    openTown(1);
    const OrderProperty& wanted = order(1);
    // The rest of the test talks to slot 1, so it stops here if the order's owner stands
    // elsewhere.
    ASSERT_EQ(main().pro->NPC_DB[wanted.owner]->areaCharIndex, 1);
    EXPECT_EQ(balloon(1), "hassei");

    EXPECT_EQ(talkTo(1), wanted.serifu_irai);
    ASSERT_TRUE(stepUntil([&] { return driver->isVisible("NotifyOrder"); }));
    ASSERT_EQ(daily().clientOrders.size(), 1U);
    driver->step(20);
    tap("NotifyOrder.dialog.close_btn");
    driver->step(20);
    driver->step(2);
    EXPECT_EQ(balloon(1), "normal");
    // A talk while the order is open gives the waiting line and leaves the order as it is.
    EXPECT_EQ(talkTo(1), wanted.serifu_juchuchu);

    readyTheOrder(1);
    // Reopening the street lets the person pick up the order's new state.
    openTown(1);
    EXPECT_EQ(balloon(1), "tassei");
    // Read before the delivering talk, so the differences below belong to the hand-over: the
    // reward, one coupon more and one item fewer.
    const double money = daily().money();
    const int coupons = manager().coupon();
    const int bagSize = daily().inventory->length();
    EXPECT_EQ(talkTo(1), wanted.serifu_tassei);
    ASSERT_TRUE(stepUntil([&] { return driver->isVisible("CompleteOrder"); }));
    EXPECT_EQ(daily().money(), money + wanted.rewardMoney);
    EXPECT_EQ(manager().coupon(), coupons + 1);
    EXPECT_EQ(daily().inventory->length(), bagSize - 1);
    EXPECT_TRUE(daily().clientOrders.empty());
    driver->step(70);
    tap("CompleteOrder.dialog.close_btn");
    driver->step(2);
    EXPECT_NE(balloon(1), "tassei");
    // Compares addresses: `wanted` refers to the entry in ORDER_DB. The person may carry another
    // order by now, so the test rules out just this one.
    EXPECT_NE(person(1).dispatchOrder, &wanted);

    EXPECT_EQ(daily().getOrderClearCount(wanted.index), 1);
    openTown(1);
    EXPECT_NE(person(1).dispatchOrder, &wanted) << "a completed order is never offered again";
}

TEST_F(TownTest, TheHopItsPauseAndTheHandOverAreOneStepSoTheOrderIsPaidOnceAndASecondTapDoesNothing) {
    openTown(1);
    talkTo(1);
    stepUntil([&] { return driver->isVisible("NotifyOrder"); });
    driver->step(20);
    tap("NotifyOrder.dialog.close_btn");
    driver->step(20);
    readyTheOrder(1);
    // Refreshes the person in the open street, without the scene change that openTown() would
    // bring.
    town().town_mc->updateNPC();
    const double money = daily().money();

    tap("TownScene.npc_1");
    int frames = 0;
    // The limit of 100 frames ends the loop even if the box never appears. Until it does, each
    // frame has to find the town busy and the money unchanged.
    while (!boxShows() && frames < 100) {
        EXPECT_TRUE(town().isBusy()) << "frame " << frames;
        EXPECT_EQ(daily().money(), money) << "nothing is paid before the person has its item";
        // The second tap goes to the driver directly, since the tap() helper would also step a
        // frame that the counter misses.
        if (frames == 10) driver->tap("TownScene.npc_1");
        driver->step();
        ++frames;
    }
    EXPECT_GE(frames, 25) << "the hop and its half second";
    driver->step(80);
    tap("TownScene.textLayer.npcTextDialog");
    ASSERT_TRUE(stepUntil([&] { return driver->isVisible("CompleteOrder"); }));
    // The exact sum shows that the second tap did not pay the reward again.
    EXPECT_EQ(daily().money(), money + order(1).rewardMoney);
    EXPECT_TRUE(takeErrors().empty());

    // The file holds the whole hand-over: the reward, the item gone from the bag, the order closed and counted.
    const SavedFile file(settings.dataDir);
    EXPECT_EQ(file.number("daily_tavrin", "money"), daily().money());
    EXPECT_EQ(file.bag(), SavedFile::bagOf(*daily().inventory));
    EXPECT_EQ(file.value("daily_tavrin", "now_orders"), "");
    EXPECT_EQ(file.element("daily_tavrin", "order_clear_count", order(1).index), "1");
}

TEST_F(TownTest, TheJobIsWorkedOutFromTheClockBeforeTheTalksTenMinutes) {
    openTown(1);
    setClock(15, 0);
    tap("TownScene.albeit_mc");
    // The pointer is tested first because the check may not exist yet in the early frames.
    ASSERT_TRUE(stepUntil([&] { return town().albeitCheck && town().albeitCheck->isStart; }));
    // From 15:00 to 21:00 is 6 hours. Had the talk's ten minutes been taken off first, 5 hours 50
    // minutes would remain, which counts as 5.5.
    EXPECT_EQ(town().albeitCheck->workTime, 6) << "at 15:10 it would be 5.5 hours";
    EXPECT_EQ(clockMinutes(), 15 * 60 + 10);
    EXPECT_EQ(town().shu_pos, TownScene::POS_ALBEIT);
    driver->step(40);
    tap("AlbeitCheck.textlayer.npcTextDialog");
    driver->step(20);
    tap("AlbeitCheck.dialog.cancel_btn");
    EXPECT_FALSE(town().albeitCheck->isStart);
    EXPECT_EQ(clockMinutes(), 15 * 60 + 10) << "declining costs only the talk";
}

TEST_F(TownTest, EverySignboardsNameFitsItsBoard) {
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        openTown(area);
        for (const char* board : {"kanban_1", "kanban_2", "kanban_3", "tavrin_kanban"}) {
            const auto& name =
                dynamic_cast<rt::TextField&>(*driver->find(std::string("TownScene.") + board + ".name_txt"));
            // The field keeps a gutter on both sides of its text, so the text width plus two
            // gutters has to fit the field's width.
            EXPECT_LE(name.textWidth() + 2 * rt::TextField::GUTTER, name.width())
                << "district " << area << ", " << board << ": " << name.text();
            if (!name.text().empty()) {
                EXPECT_GE(name.defaultTextFormat().size, 11) << "still legible";
            }
            const rt::Rectangle signboard = driver->find(std::string("TownScene.") + board)->globalBounds();
            // A rectangle equals its intersection with the screen just when it lies wholly inside,
            // so one comparison covers all four edges.
            EXPECT_EQ(signboard.intersection({0, 0, 640, 1120}), signboard)
                << "district " << area << ", " << board << " runs off the screen";
        }
    }
    // The black market's arched door has its sign too.
    openTown(5);
    EXPECT_EQ(dynamic_cast<rt::TextField&>(*driver->find("TownScene.door.sign_txt")).text(), "奥の扉");
}

TEST_F(TownTest, ThePlayerAtADoorStandsBehindItsSignboard) {
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        for (int door = 1; door <= 4; ++door) {
            openTown(area, door);
            const rt::DisplayObject& player = *driver->find("TownScene.player");
            // Door 4 is the office, whose board has a name of its own instead of a number.
            const rt::DisplayObject& board = *driver->find(door == 4 ? std::string("TownScene.tavrin_kanban")
                                                                     : "TownScene.kanban_" + std::to_string(door));
            const rt::DisplayObjectContainer& street = *player.parent();
            // A child with a higher index is drawn later, on top. The indexes are comparable
            // because both are taken from the player's parent, so the board has to be a child of
            // that same container.
            EXPECT_LT(street.getChildIndex(player), street.getChildIndex(board))
                << "district " << area << ", door " << door << ": the board's name shows over the player";
            if (area == 1 && door == 4) {
                EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "street_office_door"));
            }
        }
    }
}

TEST_F(TownTest, ADistrictOutOfRangeIsTakenAsTheNearestOne) {
    // The districts run from 1 to 5: 9 comes down to 5, while 0 and -3 come up to 1. The 3 is in
    // range and has to stay as it is.
    for (const auto& [asked, shown] : {std::pair(9, 5), std::pair(0, 1), std::pair(-3, 1), std::pair(3, 3)}) {
        openTown(asked);
        EXPECT_EQ(town().town_mc->area_no, shown) << asked;
    }
}

TEST_F(TownTest, TheBlackMarketsDoorOpensOnTheEndingOnlyAfterChapter30) {
    openTown(5);
    EXPECT_FALSE(driver->isVisible("TownScene.here_mc"));
    tap("TownScene.door");
    driver->step(60);
    EXPECT_EQ(dynamic_cast<rt::TextField&>(*driver->find("TownScene.talkDialog.in_txt")).text(),
              "シャッターが下りている･･･。");

    // The chapter is changed before the street is opened again, so the new scene is set up with
    // it.
    daily().setChapter(31);
    openTown(5);
    EXPECT_TRUE(driver->isVisible("TownScene.here_mc"));
    tap("TownScene.door");
    driver->step(5);
    EXPECT_TRUE(driver->isVisible("StoryConnector"));
    driver->step(250);
    EXPECT_TRUE(driver->isVisible("EndingResult"));
}

TEST_F(TownTest, TheFirstPurchaseLessonLetsOnlyTheFirstShopIn) {
    // Overrides the completed lessons that prepare() set, and has to come before the street opens
    // so that the lesson starts with it.
    manager().flags->setTutorialFlg(0);
    openTown(1);
    EXPECT_FALSE(person(1).visible());
    EXPECT_FALSE(driver->isVisible("TownScene.albeit_mc"));
    EXPECT_FALSE(town().footer->ACTIVATE_BUTTON_BACK);
    EXPECT_TRUE(town().tutorial && town().tutorial->isStart);
    // The refused parts are tapped first, because the tap on shop_1 below leaves the town.
    for (const char* part : {"shop_2", "tavrin"}) {
        tap(std::string("TownScene.") + part);
        EXPECT_EQ(scenes().targetClass(), sceneClass<TownScene>) << part;
    }
    tap("TownScene.shop_1");
    EXPECT_EQ(scenes().targetClass(), sceneClass<ShopScene>);
}

TEST_F(TownTest, TheOfficeLessonLetsOnlyTheOfficeIn) {
    manager().flags->setTutorialFlg(Tutorial::HOW_TO_COMMAND1);
    // The lesson is entered with an item that is not yet appraised, the default of addToBag().
    addToBag(main().pro->objectDataTemplates[1]);
    openTown(1);
    tap("TownScene.shop_1");
    EXPECT_EQ(scenes().targetClass(), sceneClass<TownScene>);
    tap("TownScene.tavrin");
    EXPECT_EQ(scenes().targetClass(), sceneClass<AppraiseScene>);
}

struct TownDayEndTest : TownTest {
    // Moves the clock from 20:50 to 21:00 through advanceTime() and gives the scene two frames to
    // react. A failed ASSERT here leaves just this helper; the calling test goes on.
    void endDayInTheStreet() {
        openTown(1);
        setClock(20, 50);
        daily().advanceTime(10);
        driver->step(2);
        ASSERT_TRUE(town().dayEndMode);
    }
    std::string playerLine() {
        return dynamic_cast<rt::TextField&>(*driver->find("TownScene.talkDialog.in_txt")).text();
    }
};

TEST_F(TownDayEndTest, WithAnEmptyBagTheClosingLineComesFirstThenTheLedger) {
    endDayInTheStreet();
    driver->step(60);
    EXPECT_EQ(playerLine(), "いい時間だな･･･帰るか･･･");
    // The ledger has to wait for the tap on the closing line, so its pointer is still null here.
    EXPECT_FALSE(town().dayEnd.dayResult_pop);
    tap("TownScene.talkDialog");
    ASSERT_TRUE(stepUntil([&] { return town().dayEnd.dayResult_pop && town().dayEnd.dayResult_pop->isStart; }));
    // The ledger gets its waiting time before its close button is tapped.
    driver->step(DayEnd::WAIT_FRAME);
    tap("DayEnd.animation.card.close_btn");
    driver->step(30);
    finishSceneChange();
    EXPECT_EQ(daily().chapterDayCount(), 1);
}

TEST_F(TownDayEndTest, TheHeaderShowsTheMoneyOfTheDaysLastMomentThroughTheDayEnd) {
    openTown(1);
    setClock(20, 50);
    // Done by hand instead of through endDayInTheStreet(), because the money has to change after
    // the street is open and before the clock reaches 21:00. The header then can't pass with the
    // amount it showed at opening.
    daily().setMoney(daily().money() + 20);
    daily().advanceTime(10);
    driver->step(2);
    ASSERT_TRUE(town().dayEndMode);
    EXPECT_EQ(dynamic_cast<rt::TextField&>(*driver->find("TownScene.header.money_txt")).text(),
              MyUtil::numberFormat(daily().money()));
}

TEST_F(TownDayEndTest, OnTheDeadlineDayTheLineIsThePromise) {
    // The count is one below the limit on the deadline day: with a limit of 7 it would be 6. It is
    // set before the street opens.
    daily().setChapterDayCount(daily().time_limit() - 1);
    endDayInTheStreet();
    driver->step(60);
    EXPECT_EQ(playerLine(), "約束の時間だな･･･");
}

TEST_F(TownDayEndTest, WithItemsTheQuestionComesAndNoLeadsStraightToTheLedger) {
    // The item goes in before the day ends, since the bag's content decides between the question
    // and the closing line.
    addToBag(main().pro->objectDataTemplates[1]);
    endDayInTheStreet();
    ASSERT_TRUE(town().dayEnd.endcheck_pop && town().dayEnd.endcheck_pop->isStart);
    driver->step(12);
    tap("DayEndCheck.dialog._in.cancel_btn");
    driver->step();
    EXPECT_TRUE(town().dayEnd.dayResult_pop && town().dayEnd.dayResult_pop->isStart);
    // After a no, the closing line is skipped and the ledger is already up one frame after the
    // tap.
    EXPECT_FALSE(driver->isVisible("TownScene.talkDialog"));
}

TEST_F(TownDayEndTest, AYesGoesToTheOfficeAndTheQuestionIsNotAskedAgainThatDay) {
    addToBag(main().pro->objectDataTemplates[1]);
    endDayInTheStreet();
    driver->step(12);
    tap("DayEndCheck.dialog._in.done_btn");
    EXPECT_EQ(scenes().targetClass(), sceneClass<AppraiseScene>);
    EXPECT_FALSE(daily().isDayEndCheck);
    finishSceneChange();
    openTown(1);
    driver->step(60);
    // Nothing in this test takes the item out of the bag, so it is the cleared isDayEndCheck, not
    // an empty bag, that keeps the question away.
    EXPECT_FALSE(town().dayEnd.endcheck_pop);
    EXPECT_EQ(playerLine(), "いい時間だな･･･帰るか･･･");
}

TEST_F(TownTest, ATalkThatEndsTheDayStillPlaysWholeBeforeTheDayEnds) {
    openTown(1);
    // The talk's ten minutes carry 20:55 to 21:05, past the 21:00 at which the day ends. The day
    // end then has to wait for both the line and the order's notice.
    setClock(20, 55);
    EXPECT_EQ(talkTo(1), order(1).serifu_irai);
    EXPECT_FALSE(town().dayEndMode) << "the new order comes first";
    ASSERT_TRUE(stepUntil([&] { return driver->isVisible("NotifyOrder"); }));
    driver->step(20);
    tap("NotifyOrder.dialog.close_btn");
    driver->step(20);
    ASSERT_TRUE(stepUntil([&] { return town().dayEndMode; }));
}

}  // namespace

/// Completes order 1 through the talk in the street, writes the save by a save point or a suspend, and starts again
/// on the same data folder.
void completeTheFirstOrderAndRelaunch(TownTest& game, bool suspend) {
    // A failed ASSERT returns from this helper alone, so the calling test still runs its own
    // checks afterwards.
    game.openTown(1);
    game.talkTo(1);
    ASSERT_TRUE(game.stepUntil([&] { return game.driver->isVisible("NotifyOrder"); }));
    game.driver->step(20);
    game.tap("NotifyOrder.dialog.close_btn");
    game.driver->step(20);
    game.driver->step(2);
    game.readyTheOrder(1);
    // Opens the street again so that the person is ready to receive the item.
    game.openTown(1);
    game.talkTo(1);
    ASSERT_TRUE(game.stepUntil([&] { return game.driver->isVisible("CompleteOrder"); }));
    game.driver->step(70);
    game.tap("CompleteOrder.dialog.close_btn");
    game.driver->step(2);
    ASSERT_EQ(game.daily().getOrderClearCount(game.order(1).index), 1);
    game.openTown(1);
    // Two ways to get the state onto disk: deactivating the app, with a frame for it to act, or a
    // direct save call.
    if (suspend) {
        game.driver->deactivate();
        game.driver->step();
    } else {
        game.daily()._save("test");
    }
    game.launchToTitle();
}

TEST_F(TownTest, ACompletedOrderStaysCompletedAfterARelaunch) {
    for (const bool suspend : {false, true}) {
        SCOPED_TRACE(suspend ? "suspended" : "saved");
        if (suspend) {
            // The second round gets a folder of its own, so the save of the first can't make it
            // pass. The relaunch moves the game to that folder, and prepare() then sets up the day
            // again.
            settings.dataDir = settings.dataDir / "second";
            launchToTitle();
            prepare();
        }
        completeTheFirstOrderAndRelaunch(*this, suspend);
        const OrderProperty& wanted = order(1);
        // Checked on both sides of startDaily(): the count has to come back with the relaunch and
        // then survive continuing the day.
        EXPECT_EQ(daily().getOrderClearCount(wanted.index), 1);
        daily().startDaily(DailyData::START_CONTINUE);
        EXPECT_EQ(daily().getOrderClearCount(wanted.index), 1);
        EXPECT_TRUE(daily().clientOrders.empty());
        // Clears the same two notices as prepare(), which can't be called here because it would
        // start the chapter over instead of continuing the saved day.
        daily().isDayBreak = daily().isFlyerCheck = false;
        openTown(1);
        EXPECT_NE(person(1).dispatchOrder, &wanted) << "a completed order is never offered again";
        EXPECT_TRUE(takeErrors().empty());
    }
}
