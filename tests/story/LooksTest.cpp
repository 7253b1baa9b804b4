/*
 * Drives the story popups through the calls of the scene's pm and compares screenshots with
 * expected pictures whose names begin with story_. A stage opens one popup, lets it settle, takes
 * the picture and taps the popup's own button before the next one opens. State set early in a test
 * stays for the later stages, so their order is part of what the pictures show.
 */
#include "platform/display/BitmapData.h"
#include "state/MyFlags.h"
#include "state/SPItemData.h"
#include "story/Help.h"
#include "story/StoryGame.h"
#include "story/Tutorial.h"
#include "support/ExpectedImage.h"

namespace {

using LooksTest = StoryGame;

/// Every popup of the orders, the notices, the storage, the help and the settings, as the player sees it.
TEST_F(LooksTest, LookAsTheyShould) {
    // A differing picture is an EXPECT failure, so the stages after it are still compared in the
    // same run.
    const auto save = [&](const std::string& name) {
        EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_" + name));
    };
    fillBag(15);
    daily().command_kaihou_flags[2] = daily().command_kaihou_flags[4] = true;
    daily().area_kaihou_flgs[2] = true;
    scene().pm->callStorage();
    settle(60);
    save("storage_bag");
    tap("MyStorage.dialog.eventitem_btn");
    settle();
    save("storage_event");
    tap("MyStorage.dialog.catalog_btn");
    settle();
    save("storage_catalog");
    tap("MyStorage.dialog.close_btn");
    settle();
    // The middle round pairs 7 open orders with 15 cleared ones. The rounds thus show open lists
    // of 0, 7 and 15 and cleared lists of 0, 15 and 15, and orders_cleared_15 is compared twice.
    for (const int count : {0, 7, 15}) {
        fillOrders(count, count == 7 ? 15 : count);
        scene().pm->callOrderList();
        settle(60);
        save("orders_now_" + std::to_string(count));
        tap("OrderList.dialog.cleared_btn");
        settle();
        save("orders_cleared_" + std::to_string(count == 7 ? 15 : count));
        tap("OrderList.dialog.close_btn");
        settle();
    }
    scene().pm->callNotice(*app().pro->SP_ITEM_DB[2]);
    settle();
    save("notice");
    tap("Notice.dialog._in.ok_btn");
    settle();
    scene().pm->callFindTarget(*app().pro->catalogDataBase[3]);
    settle(160);
    save("find_target");
    tap("NoticeFindTarget.dialog.close_btn.btn");
    settle();
    scene().pm->callCautionNewAreaPop();
    settle(60);
    save("caution");
    tap("Caution.dialog.ok_btn");
    settle();
    scene().pm->callNotifyOrderPop(*app().pro->ORDER_DB->getData(1));
    settle();
    save("notify_order");
    tap("NotifyOrder.dialog.close_btn");
    settle();
    auto done = order(2);
    scene().pm->callOrderTasseiPop(*done);
    settle(90);
    save("complete_order");
    tap("CompleteOrder.dialog.close_btn");
    settle();
    daily().area_kaihou_flgs[3] = true;
    daily().setAreaOpenNotifyFlg(0b100);
    scene().pm->callAreaUnlockPop(3);
    settle(60);
    // This popup has two pictures: the map after the first wait, and the state it reaches after a
    // much longer one, where its close button is then tapped.
    save("area_unlock_map");
    settle(200);
    save("area_unlock");
    tap("AreaUnlock.dialog._in.close_btn");
    settle(80);
    scene().pm->callAnotherEnd();
    settle();
    save("another");
}

}  // namespace

namespace {

TEST_F(LooksTest, TheHelpPagesAndTheSettingsLookAsTheyShould) {
    scene().pm->callConfig();
    settle();
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_config"));
    tap("Config.dialog.back_btn");
    settle();
    // The loop below taps the menu buttons from 1 upwards, and the menu shows them all only when
    // the lessons are complete.
    manager().flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    scene().pm->callHelp(Help::DEFAULT);
    settle();
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_help_0"));
    // Picture 0 is the menu itself, so the pages count from 1. Page n is opened by btn n and
    // closed by the ok_btn under PAGE_NAMES[n], which returns to the menu for the next round.
    for (int page = 1; page < Help::PAGE_COUNT; ++page) {
        tap("Help.menu_dialog._in.btn" + std::to_string(page));
        settle(20);
        EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_help_" + std::to_string(page)));
        tap(std::string("Help.") + Help::PAGE_NAMES[page] + ".ok_btn");
        settle(10);
    }
}

}  // namespace

namespace {

/// The lesson's end dialog has the help built, its lines broken and the day's flow painted while it shows: the page
/// opens as it would from nothing, in the middle of its growing and at rest.
TEST_F(LooksTest, TheDaysFlowMadeReadyAheadOpensAsItWouldFromNothing) {
    // getHelpReady returns true while work is left. The limit of 1000 calls keeps the test from
    // hanging if it never reports an end.
    for (int step = 0; step < 1000 && scene().pm->getHelpReady(100); ++step) {
    }
    scene().pm->callHelp(Help::DIRECT_FLOWCHART);
    // Two frames are few enough to catch the page while it is still growing; the second picture
    // shows it at rest.
    driver->step(2);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_help_flow_growing"));
    settle(20);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "story_help_flow"));
}

}  // namespace
