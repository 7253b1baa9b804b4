/*
 * Plays shop visits from arrival to purchase or departure by tapping and stepping frames, then
 * checks the screen, the day's data, the save file and the sounds. The usual path is enter(),
 * waitIntro(), openSlot(), openBuyCheck() and confirm(), and its waits matter because the desk
 * drops taps while it opens. Items and statuses are read live from the day's data, so what is
 * needed after a sale must be taken before it. Reading the sounds empties their log, so quiet()
 * goes just before the action under test.
 */
#include <algorithm>

#include "appraisal/ShouhinMC.h"
#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "support/ExpectedImage.h"
#include "support/SavedFile.h"
#include "town/ShopTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// googletest builds a new fixture for each test, so a purchase in one test starts from a newly
// stocked day in the next. With the lessons marked complete, and tool 1 unlocked by the default of
// stock(), the visits run without a tutorial step in their way.
struct ShopSceneTest : ShopTest {
    ShopSceneTest() { stock(Tutorial::ALL_COMPLETE); }
};

TEST_F(ShopSceneTest, ShowsTheKeeperTheWindowOfTheDayAndTheArrivalLine) {
    enter(1, 2);
    waitIntro();
    const ShopData& data = shop().shop();
    EXPECT_EQ(textOf("ShopScene.shop_name_mc.name_txt"), data.shopName);
    EXPECT_EQ(textOf("ShopScene.staff_talkbox.name_txt"), data.charName + "：");
    std::string line = textOf("ShopScene.staff_talkbox.naiyou_txt");
    // The text field holds line breaks that the shop's own data does not, so they are taken out
    // before the two are compared.
    std::erase(line, '\n');
    EXPECT_EQ(line, data.serifu_raiten);
    // Slots count from 1, so the loop includes SLOT_COUNT itself.
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
        const std::string path = "ShopScene._window.art.item_" + std::to_string(slot);
        SCOPED_TRACE(path);
        EXPECT_EQ(driver->isVisible(path), statuses()[slot] != DailyData::SLOT_EMPTY);
        // Only a positive status means on sale. A sold slot is still visible but has no price to
        // compare, so it passes with the visibility check alone.
        if (statuses()[slot] > 0) {
            EXPECT_EQ(textOf(path + ".price.cost_txt"), MyUtil::numberFormat(items()[slot]->price()));
            EXPECT_FALSE(driver->isVisible(path + ".sold_mc"));
        }
    }
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "shop_window"));
}

}  // namespace

namespace {

TEST_F(ShopSceneTest, TheDeskOpensOnTheTappedItemAndDropsTapsWhileItLands) {
    enter(1, 2);
    waitIntro();
    const int slot = slotOnSale();
    ASSERT_GT(slot, 0);
    const double money = daily().money();
    tap("ShopScene._window.art.item_" + std::to_string(slot));
    // tap() runs one frame after the touch, so the desk must count as started within that frame,
    // long before its opening ends.
    ASSERT_TRUE(desk().isStart);
    EXPECT_EQ(shop().LAST_SELECT_TAVRIN, slot);
    EXPECT_EQ(desk().shouhin(), items()[slot]);
    EXPECT_EQ(textOf("Tavrin.price_card.cost_txt"), MyUtil::numberFormat(items()[slot]->price()));
    EXPECT_EQ(textOf("Tavrin.name_mc.name_txt"), items()[slot]->tresureData()->fakeName);
    EXPECT_EQ(textOf("Tavrin.wallet_mc.money_txt"), MyUtil::numberFormat(money));
    EXPECT_EQ(app().soundMaster->getNowBGM(), SoundMaster::BGM_TAVRIN);

    // Cancel and buy during the opening are dropped, not kept for later.
    for (int frame = 0; frame < 55; ++frame) {
        driver->tap(rt::Point{112, 1058});  // cancel
        driver->tap(rt::Point{528, 1058});  // buy
        driver->step();
    }
    EXPECT_TRUE(desk().isStart);
    EXPECT_FALSE(desk().buyCheck());
    // With the frame of the first tap this makes 1 + 55 + 8 = 64 frames, one more than openSlot()
    // allows for the same opening.
    driver->step(8);
    ASSERT_FALSE(desk().isStartingUp());
    EXPECT_TRUE(desk().isStart) << "no tap of the opening waited for its end";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "shop_desk"));

    // The dropped taps may have left entries in the sound log, so it is emptied to tie the cancel
    // sound to the tap below.
    quiet();
    tap("Tavrin.cancel_btn");
    EXPECT_FALSE(desk().isStart);
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_EQ(app().soundMaster->getNowBGM(), SoundMaster::BGM_SLAM_ZAKKAYA);
    EXPECT_EQ(daily().inventory->length(), 0);
}

}  // namespace

namespace {

TEST_F(ShopSceneTest, APurchaseIsBookedInTheFrameTheDeskClosesAndSavedAfterTheBagAndTheOrders) {
    daily().setMoney(1000);
    enter(1, 2);
    waitIntro();
    const int slot = slotOnSale();
    // Held by value, because the slot's own entry is null once the item is sold and the bag is
    // later compared with this one.
    const ItemInventory::Item item = items()[slot];
    const double price = item->price();
    const double cost = daily().totalCost();
    const int coupons = manager().coupon();
    openSlot(slot);
    openBuyCheck();
    ASSERT_TRUE(desk().buyCheck() && desk().buyCheck()->isStart);

    std::vector<std::string> log;
    // The saved bag is read before the purchase. Each listener reads the file again when its event
    // arrives: the same text means that the save has not happened yet, a different one that it
    // has.
    const std::string savedBag = saved("inventory");
    for (const char* type : {GameEvent::UPDATE_INVENTORY, GameEvent::UPDATE_ORDER}) {
        manager().addEventListener(type, [this, &log, savedBag, type] {
            log.push_back(std::string(type) +
                          (saved("inventory") == savedBag ? " before the save" : " after the save"));
        });
    }
    quiet();
    confirm();
    EXPECT_FALSE(desk().isStart) << "the desk closes in the frame of the confirmation";
    EXPECT_EQ(shop().bought_flg, 1);
    EXPECT_EQ(desk().bought_flg, 0);
    // The bag's change has the orders looked at again at once, and the booking looks once more before it saves.
    EXPECT_THAT(log, ElementsAre("order before the save", "inventory before the save", "order before the save"));
    // The three events above still found the old bag in the file, and here the file has changed,
    // so the save ran after them and before confirm() returned.
    EXPECT_NE(saved("inventory"), savedBag);
    EXPECT_EQ(std::stod(saved("money")), 1000 - price);
    const SavedFile file(settings.dataDir);
    EXPECT_EQ(file.bag(), SavedFile::bagOf(*daily().inventory));
    // The cost is added to what the day had already spent, so the expected value starts from the
    // total read before the purchase rather than from zero.
    EXPECT_EQ(file.number("daily_tavrin", "totalCost"), cost + price);
    EXPECT_EQ(daily().money(), 1000 - price);
    EXPECT_EQ(daily().totalCost(), cost + price);
    EXPECT_EQ(manager().coupon(), coupons);
    EXPECT_EQ(daily().inventory->getData(0), item);
    EXPECT_EQ(statuses()[slot], DailyData::SLOT_SOLD);
    EXPECT_EQ(items()[slot], nullptr);
    // The log is taken once and kept, because a second call to heard() or sounded() would find it
    // already emptied.
    const auto sounds = sounded();
    EXPECT_THAT(sounds, testing::Contains("BuySound"));
    EXPECT_THAT(sounds, testing::Not(testing::Contains("CL1Sound"))) << "the line after a busy frame is silent";

    // The slot hides while the picture flies, and shows its sold mark once it has landed.
    const std::string slotPath = "ShopScene._window.art.item_" + std::to_string(slot);
    EXPECT_FALSE(driver->isVisible(slotPath));
    EXPECT_TRUE(shop().isFlying());
    EXPECT_TRUE(driver->isVisible("ShopScene.bought_mc"));
    // stepUntil() tests before it steps and returns the frames passed. At 24 frames a second 2.7 s
    // is 64.8 frames, hence 65 with one of tolerance; a flight that never ends gives -1 and fails
    // as well.
    const int frames = stepUntil([this] { return !shop().isFlying(); });
    EXPECT_NEAR(frames, 65, 1) << "2.7 s: it waits 1 s, flies 1 s, and the storage button bounces back";
    EXPECT_TRUE(driver->isVisible(slotPath));
    EXPECT_TRUE(driver->isVisible(slotPath + ".sold_mc"));
    EXPECT_FALSE(driver->isVisible(slotPath + ".price"));
}

TEST_F(ShopSceneTest, TheAnalysersPanelLeavesTheItemsNameAndPriceInSight) {
    enter(1, 2);
    waitIntro();
    openSlot(slotOnSale());
    // The panel stands 16 pixels around its gauge, and 34 above it for its title.
    const rt::Rectangle bar = driver->find("Tavrin.deskTools.machine.bar")->globalBounds();
    // The panel is worked out from the gauge's place on the stage. A bar from 100 to 300 across
    // gives a panel from 84 to 316.
    const rt::Rectangle panel = rt::Rectangle::fromEdges(bar.x - 16, bar.y - 34, bar.right() + 16, bar.bottom() + 2);
    for (const char* plate : {"Tavrin.name_mc", "Tavrin.price_card", "Tavrin.wallet_mc"}) {
        EXPECT_FALSE(panel.intersects(driver->find(plate)->globalBounds())) << plate;
    }
}

TEST_F(ShopSceneTest, TheFeelWordWaitsUnderThePurchaseConfirmation) {
    daily().setMoney(1000);
    enter(1, 2);
    waitIntro();
    openSlot(slotOnSale());
    tap("Tavrin.item_touch_area");
    // The field is looked up again at each call, so the lambda reads the text as it stands in that
    // frame.
    const auto typed = [this] {
        return dynamic_cast<rt::TextField&>(*driver->find("Tavrin.deskTools.textDialog.reaction_txt")).text();
    };
    // size() counts bytes, and a kana takes three in UTF-8, so for Japanese text more than 3 means
    // that typing has gone past the first character. The comparison with 0 turns the -1 of a wait
    // without result into a failure.
    ASSERT_GE(stepUntil([&] { return typed().size() > 3; }), 0);
    tap("Tavrin.buy_btn");
    ASSERT_TRUE(driver->isVisible("BuyCheck"));
    const std::string before = typed();
    // Thirty frames give the typing time to go on if the confirmation did not hold it.
    driver->step(30);
    EXPECT_EQ(typed(), before) << "the confirmation's frame comes first, and holds the desk";
}

TEST_F(ShopSceneTest, ACouponLowersThePriceAndTheCountAndStaysOnTheItem) {
    daily().setMoney(1000);
    manager().setCoupon(2);
    enter(1, 2);
    waitIntro();
    const int slot = slotOnSale();
    const ItemInventory::Item item = items()[slot];
    openSlot(slot);
    openBuyCheck();
    tap("BuyCheck.dialog._in.coupon_btn");
    confirm();
    EXPECT_TRUE(item->isUsedCoupon());
    // couponValue() is the amount charged, not the discount: the money falls by exactly that much.
    EXPECT_EQ(daily().money(), 1000 - item->couponValue());
    EXPECT_EQ(manager().coupon(), 1);
    EXPECT_EQ(daily().inventory->getData(0), item);
}

TEST_F(ShopSceneTest, ShortOfMoneyTheConfirmationRefusesAndTheDeskStaysOpen) {
    enter(1, 2);
    waitIntro();
    const int slot = slotOnSale();
    // One short of the price is the nearest amount that must be refused. It is set after entering,
    // when the slot and its price are known.
    daily().setMoney(items()[slot]->price() - 1);
    openSlot(slot);
    openBuyCheck();
    quiet();
    confirm();
    EXPECT_TRUE(heard("CancelSound"));
    // A refusal leaves the confirmation open, so it takes its own cancel button to get back to the
    // desk.
    EXPECT_TRUE(desk().buyCheck()->isStart);
    tap("BuyCheck.dialog._in.cancel_btn");
    EXPECT_FALSE(desk().buyCheck()->isStart);
    EXPECT_TRUE(desk().isStart) << "a cancelled confirmation leaves the desk open";
    EXPECT_EQ(desk().bought_flg, 0);
    EXPECT_EQ(daily().inventory->length(), 0);
    EXPECT_EQ(statuses()[slot], DailyData::SLOT_ON_SALE);
}

TEST_F(ShopSceneTest, AFullBagShowsItsNoticeOnceAtATime) {
    // One template serves for the whole bag, since only the number of items matters here.
    const ObjectData* object = app().pro->objectDataTemplates[2];
    for (int i = 0; i < ItemInventory::MAX_CAPACITY; ++i) {
        daily().inventory->addData(std::make_shared<OBJECT_ITEM>(10, object));
    }
    enter(1, 2);
    waitIntro();
    openSlot(slotOnSale());
    quiet();
    tap("Tavrin.buy_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_TRUE(driver->isVisible("Tavrin.full_mc"));
    // The confirmation does not exist until it is first opened, so a null pointer shows that the
    // buy button stopped at the full bag.
    EXPECT_FALSE(desk().buyCheck());
    // Five frames later the notice is still playing, which is the state the second tap has to
    // meet.
    driver->step(5);
    tap("Tavrin.buy_btn");
    EXPECT_FALSE(heard("CancelSound")) << "silent while the notice plays";
    stepUntil([this] { return !driver->isVisible("Tavrin.full_mc"); });
    tap("Tavrin.buy_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_TRUE(driver->isVisible("Tavrin.full_mc"));
}

}  // namespace

namespace {

TEST_F(ShopSceneTest, EnteringCostsHalfAnHourUnlessThePlayerStoodAtTheDoorAndLeavingEarlyStillPaysIt) {
    // The minutes are those the visit should add. The last case leaves with no frames stepped
    // after entering, while the clock is still moving, and must still be charged the full 30.
    const struct {
        bool timeAdvance;
        int leaveAfter;
        int minutes;
    } cases[] = {{false, 30, 0}, {true, 30, 30}, {true, 0, 30}};
    for (const auto& [timeAdvance, leaveAfter, minutes] : cases) {
        SCOPED_TRACE(testing::Message() << timeAdvance << " " << leaveAfter);
        // The clock is put back for each case, because a visit that costs time leaves it at 10:30.
        daily().setHour(10);
        daily().setMinute(0);
        enter(1, 2, timeAdvance);
        if (leaveAfter == 0) {
            ASSERT_TRUE(shop().isTimeShifting()) << "the clock still runs on";
        }
        driver->step(leaveAfter);
        tap("ShopScene.footer.back_btn");
        finishSceneChange();
        EXPECT_EQ(daily().hour() * 60 + daily().minute(), 10 * 60 + minutes);
        EXPECT_EQ(TownScene::LAST_SHOP_POSITION, 2) << "back on the street the player stands at this shop";
    }
}

TEST_F(ShopSceneTest, ADistrictOnSaleShowsItsTag) {
    const struct {
        double factor;
        bool shown;
        int frame;
    } cases[] = {{0.8, true, 1}, {0.7, true, 2}, {0.5, true, 3}, {1, false, 0}};
    for (const auto& [factor, shown, frame] : cases) {
        SCOPED_TRACE(factor);
        // The factor is stored by district, and index 1 is the area that enter() is given. It is
        // set first because the tag is checked as soon as the shop is entered.
        daily().SALE_KEISU[1] = factor;
        enter(1, 2);
        EXPECT_EQ(driver->isVisible("ShopScene.saleMC"), shown);
        if (shown) {
            EXPECT_EQ(dynamic_cast<rt::MovieClip&>(*driver->find("ShopScene.saleMC.perMC")).currentFrame(), frame);
            const rt::Rectangle tag = driver->find("ShopScene.saleMC")->globalBounds();
            EXPECT_FALSE(tag.intersects(driver->find("ShopScene.clock_mc")->globalBounds())) << "clear of the clock";
            // Cutting the tag to the 640 by 1120 screen leaves it unchanged only if no part of it
            // lies outside.
            EXPECT_EQ(tag.intersection({0, 0, 640, 1120}), tag) << "on the screen";
            if (frame == 1) {
                driver->step(150);
                EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "shop_on_sale"));
            }
        }
        go(A);
    }
}

TEST_F(ShopSceneTest, TheArrivalLineSoundsItsTalkButTheLineOfAPurchaseAfterABusyFrameDoesNot) {
    enter(1, 2);
    // heard() empties the log at each frame, so the count stops at the first frame with the sound.
    // The limit of 200 gives -1 if it never comes, which fails the check below.
    const int frames = stepUntil([this] { return heard("CL1Sound"); }, 200);
    EXPECT_GT(frames, 40) << "2.8 s after the intro began, which was before the curtain had gone";

    // Two purchases: the same desk and the same flying picture; the last item on sale brings the sold-out line.
    daily().setMoney(10000);
    int bought = 0;
    Tavrin* firstDesk = nullptr;
    rt::DisplayObject* firstHolder = nullptr;
    // The slot is looked up again on each pass, since the one just bought is no longer on sale.
    for (int slot = slotOnSale(); slot != 0; slot = slotOnSale()) {
        // The search starts behind the current slot, which is itself the first on sale, so 0 means
        // that nothing else is left.
        const bool last = slotOnSale(slot) == 0;
        openSlot(slot);
        openBuyCheck();
        quiet();
        confirm();
        ASSERT_EQ(statuses()[slot], DailyData::SLOT_SOLD);
        EXPECT_FALSE(heard("CL1Sound"));
        // The flight takes about 65 frames, so after 80 it has ended and the next purchase can
        // begin.
        driver->step(80);
        std::string line = textOf("ShopScene.staff_talkbox.naiyou_txt");
        std::erase(line, '\n');
        EXPECT_EQ(line, last ? shop().shop().serifu_allSoldOut : shop().shop().serifu_bought);
        // The first pass notes the two addresses and later passes compare with them, so a desk or
        // a holder made anew would show.
        if (!firstDesk) {
            firstDesk = shop().tavrinPop();
            firstHolder = shop().flyHolder();
        }
        EXPECT_EQ(shop().tavrinPop(), firstDesk);
        EXPECT_EQ(shop().flyHolder(), firstHolder);
        ++bought;
        // A full bag would have the next purchase refused, so the loop ends there even with items
        // left.
        if (daily().inventory->length() == ItemInventory::MAX_CAPACITY) break;
    }
    // With a single purchase the addresses would only be compared with themselves.
    EXPECT_GE(bought, 2);
}

TEST_F(ShopSceneTest, TheDesksBookOffersAHintThroughTheShopsPopupsAndItsViewSwitchTurnsTheItem) {
    enter(1, 2);
    waitIntro();
    openSlot(slotOnSale());
    tap("Tavrin.catalogListMenu.buttons.categoly1");
    stepUntil([this] { return !desk().isMenuMoving(); });
    tap("Tavrin.next_btn");
    // The hint is looked for only once the page has stopped turning.
    stepUntil([this] { return !desk().catalog().isFlip(); });
    driver->step();
    ASSERT_TRUE(desk().catalog().isHintOffered());
    ASSERT_TRUE(driver->isVisible("Tavrin.cheat_btn"));
    tap("Tavrin.cheat_btn");
    EXPECT_TRUE(driver->isVisible("Cheat")) << "the hint call opens over the desk";
    EXPECT_TRUE(shop().isBusy());

    go(A);
    enter(1, 2);
    waitIntro();
    openSlot(slotOnSale());
    quiet();
    tap("Tavrin.deskBase.changeview_btn");
    EXPECT_EQ(desk().desk().VIEW, Tavrin::REAR);
    EXPECT_FALSE(desk().desk().images.isFront());
    EXPECT_TRUE(heard("ClickSound"));
    tap("Tavrin.deskBase.changeview_btn");
    EXPECT_EQ(desk().desk().VIEW, Tavrin::FRONT);
    EXPECT_TRUE(desk().desk().images.isFront());
}

}  // namespace

namespace {

TEST_F(ShopSceneTest, TheBookTheDeskMadeReadyGoesWhenItClosesAndIsMadeAgainOnTheNextOpening) {
    enter(1, 2);
    waitIntro();
    const int slot = slotOnSale();
    BitmapDataMaster& pictures = *app().bitmapDataMaster;
    const auto openTheDeskAndABook = [&] {
        openSlot(slot);
        driver->step(60);  // the desk's idle frames make its item's book ready
        // Asked before the book is tapped, so it is the desk's idle frames that built it and not
        // the opening of the book.
        EXPECT_TRUE(pictures.catalogReady(desk().shouhin()->tresureData()->categolyNo)) << "the book stands built";
        tap("Tavrin.catalogListMenu.buttons.categoly1");
        stepUntil([this] { return !desk().isMenuMoving() && !desk().catalog().isFlip(); });
        driver->step(12);
        return driver->screenshot().clone();
    };
    const auto first = openTheDeskAndABook();
    // Noted while the desk is open, because the question about this book comes after the desk has
    // closed.
    const int category = desk().shouhin()->tresureData()->categolyNo;
    tap("Tavrin.catalog_btn");
    stepUntil([this] { return !desk().isMenuMoving(); });
    tap("Tavrin.cancel_btn");
    ASSERT_FALSE(desk().isStart);
    driver->step();
    EXPECT_FALSE(pictures.catalogReady(category)) << "the closed desk's book was put away";

    const auto second = openTheDeskAndABook();
    // Below the header, whose news ticker runs on.
    const auto belowTheHeader = [](const rt::BitmapData& shot) { return shot.pixels().subspan(110 * shot.width()); };
    EXPECT_TRUE(std::ranges::equal(belowTheHeader(*first), belowTheHeader(*second)));
}

}  // namespace

namespace {

TEST_F(ShopSceneTest, AClosedDeskLetsGoOfItsItemAndASoldItemsPicturesGoAndTheDeskShowsTheSameOnTheNextOpening) {
    daily().setMoney(1e9);
    enter(1, 2);
    waitIntro();
    driver->step(120);  // the window's items are made ready for the desk
    const int sold = slotOnSale();
    const int kept = slotOnSale(sold);
    // This covers both slots: with nothing on sale the first search gives 0, and the second then
    // starts from the beginning and gives 0 too.
    ASSERT_NE(kept, 0);
    BitmapDataMaster& pictures = *app().bitmapDataMaster;
    const int soldImage = items()[sold]->objectData()->imageNo;
    // Between the header and the talk box, whose money and line have changed with the purchase.
    const auto theDesk = [](const rt::BitmapData& shot) {
        // The second argument is a length, so this takes 290 rows, from row 110 up to but not
        // including row 400.
        return shot.pixels().subspan(110 * shot.width(), 290 * shot.width());
    };
    // The button switches between the two sides, so this shows the rear only because an opening
    // starts at the front.
    const auto rearOf = [&](int slot) {
        openSlot(slot);
        tap("Tavrin.deskBase.changeview_btn");
        driver->step(30);
        return driver->screenshot().clone();
    };
    const auto closeTheDesk = [&] {
        tap("Tavrin.cancel_btn");
        stepUntil([this] { return !desk().isStart; });
        driver->step();
    };

    const auto firstRear = rearOf(kept);
    closeTheDesk();
    EXPECT_EQ(desk().desk().images.itemContainer->bitmapData(), nullptr) << "the closed desk let go of its item";

    openSlot(sold);
    // A weak pointer watches the picture without keeping it alive; a shared one would itself stop
    // it from ever expiring.
    const std::weak_ptr<rt::BitmapData> sharpFront = pictures.getItemRealImage(soldImage);
    openBuyCheck();
    confirm();
    stepUntil([this] { return !shop().isFlying(); });

    // The kept item is shown again after the other one was sold, so its rear must come out the
    // same although pictures were dropped in between.
    const auto secondRear = rearOf(kept);
    EXPECT_TRUE(sharpFront.expired()) << "the sold item's sharp front went with its slot";
    EXPECT_TRUE(std::ranges::equal(theDesk(*firstRear), theDesk(*secondRear)));
}

}  // namespace
