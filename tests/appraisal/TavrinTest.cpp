#include "media/Bookflip.h"
#include "platform/Runtime.h"
#include "platform/tween/TweenEngine.h"
#include "story/Help.h"
#include "support/ExpectedImage.h"
#include "town/ShopTest.h"

namespace {

using testing::ElementsAre;

/// The desk on an item of a stocked shop, past its opening.
struct TavrinTest : ShopTest {
    void openDesk(std::vector<int> tools = {1}, int memoBits = 0) {
        stock(Tutorial::ALL_COMPLETE, tools);
        manager().flags->setViewMemoFlg(memoBits);
        daily().setMoney(1000);
        enter(1, 2);
        waitIntro();
        openSlot(slotOnSale());
        ASSERT_TRUE(desk().isStart);
        ASSERT_FALSE(desk().isStartingUp());
    }
    /// The category in the centre of the strip.
    int centred() {
        for (int categoly = 1; categoly <= Tavrin::CATEGOLY_COUNT; ++categoly) {
            if (desk().focusOffset(categoly) == 0) return categoly;
        }
        return 0;
    }
    void settle() {
        stepUntil([this] { return !desk().isMenuMoving() && !desk().catalog().isFlip(); });
        driver->step();
    }
    void tapCategoly(int categoly) {
        tap("Tavrin.catalogListMenu.buttons.categoly" + std::to_string(categoly));
        settle();
    }
    Help* help() { return dynamic_cast<Help*>(driver->find("Help")); }
};

TEST_F(TavrinTest, TheMemosOfNewToolsShowOneAfterAnotherAndGoIntoThePurchasesSave) {
    openDesk({1, 2, 3}, 0);
    driver->step();
    ASSERT_TRUE(help() && help()->isStart);
    EXPECT_EQ(help()->mode, Help::DIRECT_COMMAND2) << "the ruler first";
    tap("Help.command2.ok_btn");
    driver->step(20);
    ASSERT_TRUE(help()->isStart);
    EXPECT_EQ(help()->mode, Help::DIRECT_COMMAND3);
    tap("Help.command3.ok_btn");
    driver->step(20);
    EXPECT_FALSE(help()->isStart);
    EXPECT_EQ(manager().flags->view_memo_flg(), Pro::BIT_MASK[2] | Pro::BIT_MASK[3]);

    // Nothing else changes the flags before the purchase; its save carries the memos all the same.
    openBuyCheck();
    confirm();
    EXPECT_EQ(savedFlag("tuto_memo_flg"), std::to_string(Pro::BIT_MASK[2] | Pro::BIT_MASK[3]));

    // The next item of the visit, and the next visit, show no memo.
    openSlot(slotOnSale());
    EXPECT_FALSE(help()->isStart);
    go(A);
    enter(1, 3);
    waitIntro();
    openSlot(slotOnSale());
    driver->step(5);
    EXPECT_TRUE(!help() || !help()->isStart);
}

TEST_F(TavrinTest, TheStripGoesRoundBothWaysAndItsArrowsRepeatWhileHeld) {
    openDesk();
    EXPECT_EQ(centred(), 1);
    EXPECT_TRUE(driver->isVisible("Tavrin.catalogListMenu.buttons.categoly2"));
    EXPECT_TRUE(driver->isVisible("Tavrin.catalogListMenu.buttons.categoly10"));
    EXPECT_FALSE(driver->isVisible("Tavrin.catalogListMenu.buttons.categoly3"));
    tap("Tavrin.catalogListMenu.next_btn");
    settle();
    EXPECT_EQ(centred(), 10) << "next brings the left neighbour in";
    tap("Tavrin.catalogListMenu.prev_btn");
    settle();
    tap("Tavrin.catalogListMenu.prev_btn");
    settle();
    EXPECT_EQ(centred(), 2);
    tap("Tavrin.catalogListMenu.next_btn");
    settle();
    ASSERT_EQ(centred(), 1);
    for (int i = 0; i < 10; ++i) {
        tap("Tavrin.catalogListMenu.next_btn");
        settle();
    }
    EXPECT_EQ(centred(), 1);
    // The same layout: the same three buttons show at the same places, the rest hidden.
    for (int categoly = 1; categoly <= Tavrin::CATEGOLY_COUNT; ++categoly) {
        const int offset = desk().focusOffset(categoly);
        const int first = categoly - 1 > 4 ? categoly - 11 : categoly - 1;
        EXPECT_EQ(desk().categolyButton(categoly).visible(), std::abs(first) <= 1) << categoly;
        if (std::abs(first) <= 1) {
            EXPECT_EQ(offset, first);
            EXPECT_DOUBLE_EQ(desk().categolyButton(categoly).x(), Tavrin::STRIP_SPACING * offset);
        }
    }

    // Held, the strip moves on the second counted frame, then again two counted frames after each move.
    driver->press("Tavrin.catalogListMenu.next_btn");
    driver->step(2);
    EXPECT_TRUE(desk().isMenuMoving());
    EXPECT_EQ(centred(), 10);
    stepUntil([this] { return !desk().isMenuMoving(); });
    driver->step(3);
    EXPECT_EQ(centred(), 9);
    driver->release("Tavrin.catalogListMenu.next_btn");
    settle();
}

TEST_F(TavrinTest, ANeighboursBookOpensAfterTheStripHasMovedAndTheLastPageIsKeptForTheVisit) {
    openDesk();
    const int last = desk().catalog().numPage();
    (void)last;
    tap("Tavrin.catalogListMenu.buttons.categoly2");
    EXPECT_TRUE(desk().isMenuMoving());
    EXPECT_EQ(desk().menuMode(), Tavrin::MENU_CATEGOLY) << "the book waits for the strip";
    driver->step(5);
    EXPECT_EQ(desk().menuMode(), Tavrin::MENU_CATALOG);
    EXPECT_EQ(desk().catalog().categoly(), 2);
    settle();

    // Back to the strip, then category 4's book to page 7.
    tap("Tavrin.catalog_btn");
    settle();
    EXPECT_EQ(desk().menuMode(), Tavrin::MENU_CATEGOLY);
    while (centred() != 4) {
        tap("Tavrin.catalogListMenu.prev_btn");
        settle();
    }
    tapCategoly(4);
    ASSERT_EQ(desk().catalog().categoly(), 4);
    ASSERT_GE(desk().catalog().numPage(), 10);
    for (int turn = 0; turn < 4; ++turn) {
        tap("Tavrin.next_btn");
        settle();
    }
    EXPECT_EQ(desk().catalog().currentPage(), 7);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "shop_desk_catalog"));

    // Closing keeps the page; the next item starts on the strip, and category 4 opens at page 7.
    tap("Tavrin.cancel_btn");
    EXPECT_EQ(desk().lastCatalogPage(), 7);
    openSlot(slotOnSale());
    EXPECT_EQ(desk().menuMode(), Tavrin::MENU_CATEGOLY);
    tapCategoly(4);
    EXPECT_EQ(desk().catalog().currentPage(), 7);

    // Another category shows its cover and forgets the page.
    tap("Tavrin.catalog_btn");
    settle();
    tap("Tavrin.catalogListMenu.next_btn");
    settle();
    tapCategoly(centred());
    EXPECT_EQ(desk().catalog().currentPage(), 0);
    tap("Tavrin.catalog_btn");
    settle();
    tap("Tavrin.catalogListMenu.prev_btn");
    settle();
    tapCategoly(4);
    EXPECT_EQ(desk().catalog().currentPage(), 0);
}

TEST_F(TavrinTest, ClosingEndsOnlyTheDesksOwnMotionAndRunsOnce) {
    openDesk();
    // Something else of the shop's that runs on, and something that never ends.
    auto& probe = runtime->stage().addNew<rt::Sprite>();
    const rt::TweenPtr longer = rt::tween::to(probe, {.x = 100}, 10);
    const rt::TweenPtr endless = rt::tween::loop(rt::tween::wait(1));
    longer->play();
    endless->play();
    tap("Tavrin.catalogListMenu.buttons.categoly2");  // the strip moves when the desk closes
    tap("Tavrin.cancel_btn");
    EXPECT_FALSE(desk().isStart);
    EXPECT_TRUE(longer->isPlaying());
    EXPECT_TRUE(endless->isPlaying());
    EXPECT_FALSE(desk().isMenuMoving());
    EXPECT_FALSE(desk().catalog().isOpen()) << "the strip's end does not open a book on a closed desk";
    EXPECT_EQ(app().soundMaster->getNowBGM(), SoundMaster::BGM_SLAM_ZAKKAYA);

    // A second close changes nothing.
    app().soundMaster->playBGM(SoundMaster::BGM_MAP);
    desk()._stop();
    EXPECT_EQ(app().soundMaster->getNowBGM(), SoundMaster::BGM_MAP);
    EXPECT_TRUE(longer->isPlaying());
    endless->stop();
    longer->stop();
    probe.removeFromParent();
}

}  // namespace
