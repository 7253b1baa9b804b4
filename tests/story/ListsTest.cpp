/*
 * Exercises the storage popup and the order book as a player uses them, with taps, drags and
 * closings, and compares their rows with the bag and the order lists in daily(). Both popups can
 * also be made ahead in small steps by the scene's popup manager, and two long table tests change
 * the data midway to show that the opened list equals a freshly built one. One popup object serves
 * a scene across openings, so references stay good after closing and the reset of tab and scroll
 * can be checked. Row names count from 1, indices from 0.
 */
#include "parts/OrderListMC.h"
#include "parts/StorageListMC.h"
#include "parts/StorageSPItemMC.h"
#include "platform/text/TextField.h"
#include "state/ChapterMission.h"
#include "state/ItemInventory.h"
#include "state/MyArchives.h"
#include "state/MyFlags.h"
#include "state/NPCData.h"
#include "state/SPItemData.h"
#include "story/MyStorage.h"
#include "story/OrderList.h"
#include "story/StoryGame.h"
#include "story/Tutorial.h"
#include "town/TownScene.h"

namespace {

struct ListsTest : StoryGame {
    // settle() runs before the lookup, so the returned popup has finished opening and takes taps.
    // The reference stays usable when the popup is closed and opened again in the same scene.
    MyStorage& openStorage() {
        scene().pm->callStorage();
        settle();
        return dynamic_cast<MyStorage&>(*driver->find("MyStorage"));
    }
    OrderList& openOrders() {
        scene().pm->callOrderList();
        settle();
        return dynamic_cast<OrderList&>(*driver->find("OrderList"));
    }
    // Reads the field from the scene, so the storage must have been opened before.
    std::string capacity() {
        return dynamic_cast<rt::TextField&>(*driver->find("MyStorage.dialog.capacity_mc.capacity_txt")).text();
    }
};

TEST_F(ListsTest, TheBagListsEveryItemAgainstTheCapacity) {
    // Empty, partly filled and full. All three rounds run in one scene, so the same popup has to
    // grow its list from 0 to 3 to 15 rows.
    for (const auto& [items, text] : {std::pair(0, "0/15"), std::pair(3, "3/15"), std::pair(15, "15/15")}) {
        SCOPED_TRACE(items);
        while (daily().inventory->length() > 0) daily().inventory->removeDataByIndex(0);
        fillBag(items);
        MyStorage& storage = openStorage();
        EXPECT_EQ(storage.view, MyStorage::STORAGE);
        ASSERT_EQ(storage.storageListMCs().size(), static_cast<std::size_t>(items));
        EXPECT_EQ(capacity(), text);
        for (int index = 0; index < items; ++index)
            EXPECT_EQ(storage.storageListMCs()[index]->getData(), daily().inventory->getData(index));
        // The distance between rows can be measured from two rows up, so the empty bag is left
        // out.
        if (items > 1) {
            const auto& rows = storage.storageListMCs();
            EXPECT_DOUBLE_EQ(rows[1]->y() - rows[0]->y(), rows[0]->height() + MyStorage::ROW_GAP);
        }
        tap("MyStorage.dialog.close_btn");
        // Lets the closing finish before the next round changes the bag and opens the storage
        // again.
        settle();
    }
}

TEST_F(ListsTest, ATapIsAQuickShortPressOnOneRow) {
    // Both limits are inclusive: 150 ms and 100 px up or down still count, 151 ms or 101 px do
    // not. Press and release must fall on the same key, and 0 on both sides is no tap although the
    // keys are equal.
    const struct {
        int pressKey, releaseKey;
        double ms, dy;
        bool tap;
    } cases[] = {
        {1, 1, 0, 0, true},    {1, 1, 150, 100, true}, {1, 1, 150, -100, true}, {1, 1, 151, 0, false},
        {1, 1, 0, 101, false}, {1, 1, 0, -101, false}, {1, 2, 0, 0, false},     {0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The press is at 1000 ms and y 500, so the case {1, 1, 150, -100} releases at 1150 ms and
        // y 400.
        EXPECT_EQ(MyStorage::isTap(c.pressKey, 1000, 500, c.releaseKey, 1000 + c.ms, 500 + c.dy), c.tap)
            << c.pressKey << "→" << c.releaseKey << " after " << c.ms << " ms, " << c.dy << " px";
    }
}

TEST_F(ListsTest, AQuickTapOnABagRowOpensItOnTheDeskAndTheStorageWaitsThere) {
    bagItem(3);
    const auto second = bagItem(5);
    openStorage();
    const rt::Point row = driver->touchPoint("MyStorage.dialog.storageContainer.bag_2");
    // Held too long, or dragged too far: the scroll's, not a tap.
    driver->press(row);
    driver->advance(200);
    driver->release(row);
    driver->step();
    // 120 px exceeds the 100 px that a tap may travel, although no time is advanced between press
    // and release.
    driver->press(row);
    driver->moveTo({row.x, row.y + 120});
    driver->release({row.x, row.y + 120});
    driver->step();
    // Both failed presses must leave the scene alone; otherwise the tap below would prove nothing.
    EXPECT_EQ(scenes().targetClass(), A);

    driver->tap(row);
    driver->step();
    EXPECT_EQ(scenes().getTaikiClass(), A);
    EXPECT_EQ(scenes().targetClass()->name, std::string_view("ResearchScene"));
}

TEST_F(ListsTest, TheEventTabListsTheToolsPassesThisChaptersFoundTargetsAndTheCouponsLast) {
    daily().setChapter(3);
    // Starts at 2 because tool 1 is there from the beginning, as the next test shows.
    for (int tool = 2; tool <= Pro::COMMAND_COUNT; ++tool) daily().command_kaihou_flags[tool] = true;
    for (int area = 2; area <= Pro::AREA_COUNT; ++area) daily().area_kaihou_flgs[area] = true;
    // Set after the chapter, so that the flag stands for chapter 3, whose target is then expected
    // in row 11.
    daily().setChapterMissionTasseiFlg(1);
    // With no coupons owned the coupon row must still come last.
    manager().setCoupon(0);
    MyStorage& storage = openStorage();
    tap("MyStorage.dialog.eventitem_btn");
    const auto& rows = storage.spItemList();
    // Six tools and four passes, this chapter's target, and the coupons.
    ASSERT_EQ(rows.size(), 12u);
    // Rows 0 to 9 carry the items with index 1 to 10, so tools and passes keep the order of their
    // data.
    for (int index = 0; index < 10; ++index) {
        ASSERT_NE(rows[index]->spItem(), nullptr) << index;
        EXPECT_EQ(rows[index]->spItem()->index, index + 1);
    }
    EXPECT_EQ(rows[10]->tresure(), app().pro->getChapterMissionData(3)->targets.at(0));
    // The coupon row is told by having neither an item nor a treasure behind it.
    EXPECT_EQ(rows[11]->spItem(), nullptr);
    EXPECT_EQ(rows[11]->tresure(), nullptr);
    // These rows follow each other without the ROW_GAP that separates the rows of the bag.
    EXPECT_DOUBLE_EQ(rows[11]->y() - rows[10]->y(), rows[0]->height());
}

TEST_F(ListsTest, AtTheStartTheEventTabHoldsTheLoupeAndTheCoupons) {
    MyStorage& storage = openStorage();
    tap("MyStorage.dialog.eventitem_btn");
    ASSERT_EQ(storage.spItemList().size(), 2u);
    EXPECT_EQ(storage.spItemList()[0]->spItem()->unlockCommandNo, 1);
}

TEST_F(ListsTest, TheCompleteBadgeLeavesEveryCategorysNameAndPercentInSight) {
    // Marks each usable item as found, which is what brings out the badge of a finished category.
    // Items flagged isNoUse are left unfound, and the badge must appear all the same.
    for (const ItemData& item : app().pro->catalogDataBase) {
        if (!item.isNoUse) app().manager->archives->setFoundTresureFlg(item.index, 1);
    }
    openStorage();
    tap("MyStorage.dialog.catalog_btn");
    settle();
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        const std::string button = "MyStorage.dialog.buttonList.catalog_" + std::to_string(categoly);
        SCOPED_TRACE(button);
        ASSERT_TRUE(driver->isVisible(button + ".comp_mark"));
        const rt::Rectangle badge = driver->find(button + ".comp_mark")->globalBounds();
        for (const char* text : {"name_txt", "per_txt"}) {
            auto& field = dynamic_cast<rt::TextField&>(*driver->find(button + "." + text));
            const rt::Rectangle box = field.globalBounds();
            // The text has to be at least 4 px narrower than its field: a field 100 px wide may
            // hold 96 px of text.
            EXPECT_LE(field.textWidth(), box.width - 4) << field.text() << " is cut";
            // The field's box is wider than its words, so the check uses the span of the words,
            // taken as centred. For a box at x 10 with width 100 and 60 px of text, that is 30 to
            // 90. The full height of the box is kept, which makes the check stricter.
            const rt::Rectangle ink{box.center().x - field.textWidth() / 2, box.y, field.textWidth(), box.height};
            EXPECT_FALSE(ink.intersects(badge)) << field.text() << " lies under the badge";
        }
    }
}

/// What a row shows, as texts and the verdict's frame.
std::vector<std::string> shownBy(StorageListMC& row) {
    // Collects the row as plain strings, so that two rows compare in one EXPECT_EQ and a failure
    // prints both. htmlText is used so that markup counts as well as words.
    std::vector<std::string> shown;
    for (const char* text : {"name_txt", "cost_txt", "sell_txt"}) {
        shown.push_back(row.clip()->child<rt::TextField>(text).htmlText());
    }
    shown.push_back(std::to_string(row.clip()->child("hantei").currentFrame()));
    return shown;
}

TEST_F(ListsTest, TheStorageOpensTheSameBeforeDuringAndAfterItIsMadeAhead) {
    // Steps of the making ahead before the bag changes and the storage opens: 0 leaves the popup unbuilt, 1 reads a
    // clip of it at least; from the step that builds it where `built`, each further one makes a row at least; -1 runs
    // it to its end.
    enum class Change { None, Shrink, Appraise, Grow, Empty };
    // The rounds differ in how much is ready when the bag changes. Changes after the end test that
    // finished rows are brought up to date; changes midway test that the steps left do not rely on
    // the old bag.
    const struct {
        const char* name;
        int items;
        int steps;
        Change change;
        bool built = false;
    } cases[] = {
        {"opened before", 15, 0, Change::None},
        {"opened while its clips are read", 15, 1, Change::None},
        {"opened once the popup is built", 15, 1, Change::None, true},
        {"opened while its rows are made", 15, 3, Change::None, true},
        {"opened after", 15, -1, Change::None},
        {"the bag shrank after", 15, -1, Change::Shrink},
        {"the bag shrank while", 15, 5, Change::Shrink, true},
        {"an item appraised after", 6, -1, Change::Appraise},
        {"the bag grew after", 5, -1, Change::Grow},
        {"the bag grew while", 5, 2, Change::Grow, true},
        {"the bag emptied after", 8, -1, Change::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene, whose storage is not built yet.
        go(scenes().targetClass() == A ? B : A);
        while (daily().inventory->length() > 0) daily().inventory->removeDataByIndex(0);
        fillBag(c.items);
        // Makes sure that the round really starts without a popup, as otherwise the step counts
        // would mean something else.
        ASSERT_EQ(driver->find("MyStorage"), nullptr);
        if (c.steps < 0) {
            // The call returns true while work is left, so the empty loop runs it to the end.
            while (scene().pm->getStorageReady(1000)) {
            }
        }
        // Counted from the step that builds it, where the case says so.
        while (c.built && !driver->find("MyStorage")) scene().pm->getStorageReady(0);
        // A budget of 0 still does one step per call, which keeps the count exact. The step that
        // built the popup counts as the first: with 3 steps and built set, two more follow here.
        for (int step = c.built ? 1 : 0; step < c.steps; ++step) scene().pm->getStorageReady(0);
        ItemInventory& bag = *daily().inventory;
        switch (c.change) {
            case Change::None:
                break;
            case Change::Shrink:
                // Taking out the first item shifts all the others, so 15 rows become 13 and each
                // row left must show a different item than the one it was made for. The second
                // removal uses the length after the first.
                bag.removeDataByIndex(0);
                bag.removeDataByIndex(bag.length() - 1);
                break;
            case Change::Appraise:
                // The item object and the number of rows stay the same, so a comparison of
                // pointers or counts would miss this change; the row's texts and verdict have to
                // be read again.
                bag.getData(1)->setTavrinzumi(true);
                break;
            case Change::Grow:
                // Five rows were called for by the bag as it stood, and two more are needed now.
                bagItem(40, true), bagItem(41);
                break;
            case Change::Empty:
                while (bag.length() > 0) bag.removeDataByIndex(0);
                break;
        }
        MyStorage& storage = openStorage();
        const rt::DisplayObject* list = driver->find("MyStorage.dialog.storageContainer");
        ASSERT_EQ(storage.storageListMCs().size(), static_cast<std::size_t>(bag.length()));
        EXPECT_EQ(capacity(), std::to_string(bag.length()) + "/15");
        for (int index = 0; index < bag.length(); ++index) {
            SCOPED_TRACE(index);
            StorageListMC& row = *storage.storageListMCs()[index];
            EXPECT_EQ(row.getData(), bag.getData(index));
            // A row made ahead must hang in the visible list, under the name that its place calls
            // for, or taps by path would not reach it.
            EXPECT_EQ(row.parent(), list);
            EXPECT_EQ(row.name, "bag_" + std::to_string(index + 1));
            // Compared with a small tolerance, as the position may be a running sum while the
            // expected value is a product.
            EXPECT_NEAR(row.y(), index * (row.height() + MyStorage::ROW_GAP), 1e-6);
            // A row made now from the same item is the measure: whatever was made ahead must read
            // exactly like it.
            StorageListMC fresh;
            fresh.setData(bag.getData(index));
            EXPECT_EQ(shownBy(row), shownBy(fresh));
        }
        // Needs a second row, so the emptied bag stops at the checks above.
        if (bag.length() > 1) {
            // The rows still take taps: the second opens on the desk.
            EXPECT_TRUE(storage.isStart);
            tap("MyStorage.dialog.storageContainer.bag_2");
            EXPECT_EQ(app().researchData, bag.getData(1));
            EXPECT_EQ(scenes().targetClass()->name, std::string_view("ResearchScene"));
        }
    }
}

TEST_F(ListsTest, TheStorageMadeAheadWithItsDialogDrawsItsFirstFramesAsFromNothing) {
    // Opened unbuilt, with only its rows made, and with the dialog's drawing made as well.
    const int steps[] = {0, 3, -1};
    std::vector<std::vector<std::uint32_t>> fromNothing;
    for (const int made : steps) {
        SCOPED_TRACE(made);
        go(scenes().targetClass() == A ? B : A);
        while (daily().inventory->length() > 0) daily().inventory->removeDataByIndex(0);
        fillBag(2);
        // With 0 the condition fails before any call is made. With -1 the counter never equals it,
        // so the loop ends when getStorageReady reports that nothing is left.
        for (int step = 0; step != made && scene().pm->getStorageReady(1000); ++step) {
        }
        std::vector<std::vector<std::uint32_t>> shots;
        scene().pm->callStorage();
        // The steps add up, so the pictures show the popup after 1, 2, 5 and 25 frames.
        for (const int frames : {1, 1, 3, 20}) {
            driver->step(frames);
            const auto pixels = driver->screenshot().pixels();
            shots.emplace_back(pixels.begin(), pixels.end());
        }
        if (fromNothing.empty()) fromNothing = shots;
        // Compares inside EXPECT_TRUE so that a mismatch reports the shot's number and not two
        // whole lists of pixels.
        for (std::size_t shot = 0; shot < shots.size(); ++shot) EXPECT_TRUE(shots[shot] == fromNothing[shot]) << shot;
    }
}

TEST_F(ListsTest, ReopenedTheStorageShowsTheBagAtTheTopAndStillScrolls) {
    fillBag(15);
    MyStorage& storage = openStorage();
    rt::DisplayObject& list = *driver->find("MyStorage.dialog.storageContainer");
    const double top = list.y();
    // Dragging the finger up by 300 px moves the list up, so its y falls below top.
    driver->press({320, 700});
    driver->drag({320, 400}, 10);
    driver->release({320, 400});
    settle();
    EXPECT_LT(list.y(), top);
    // Closes on another tab with the list scrolled, so that both the tab and the position have
    // something to be reset from.
    tap("MyStorage.dialog.eventitem_btn");
    tap("MyStorage.dialog.close_btn");
    settle();
    openStorage();
    EXPECT_EQ(storage.view, MyStorage::STORAGE);
    EXPECT_DOUBLE_EQ(list.y(), top);
    // A second drag shows that the reset has not left the list fixed at the top.
    driver->press({320, 700});
    driver->drag({320, 400}, 10);
    driver->release({320, 400});
    settle();
    EXPECT_LT(list.y(), top);
}

TEST_F(ListsTest, TheOrderBookOpensTheSameBeforeDuringAndAfterItIsMadeAhead) {
    // Steps of the making ahead before the orders change and the book opens, as for the storage.
    enum class Change { None, Met, Fewer, More };
    const struct {
        const char* name;
        int orders;
        int steps;
        Change change;
        bool built = false;
    } cases[] = {
        {"opened before", 7, 0, Change::None},
        {"opened while its clips are read", 7, 1, Change::None},
        {"opened once the popup is built", 7, 1, Change::None, true},
        {"opened while its rows are made", 7, 2, Change::None, true},
        {"opened after", 7, -1, Change::None},
        {"an order met after", 4, -1, Change::Met},
        {"fewer orders after", 7, -1, Change::Fewer},
        {"fewer orders while", 7, 3, Change::Fewer, true},
        {"more orders after", 3, -1, Change::More},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        go(scenes().targetClass() == A ? B : A);
        // The two cleared orders stay the same in each round; the changes below touch the current
        // ones.
        fillOrders(c.orders, 2);
        ASSERT_EQ(driver->find("OrderList"), nullptr);
        if (c.steps < 0) {
            while (scene().pm->getOrderListReady(1000)) {
            }
        }
        // Counted from the step that builds it, where the case says so.
        while (c.built && !driver->find("OrderList")) scene().pm->getOrderListReady(0);
        // As with the storage, the building step is counted as the first, so a case with 1 step
        // and built set does nothing more here.
        for (int step = c.built ? 1 : 0; step < c.steps; ++step) scene().pm->getOrderListReady(0);
        auto& orders = daily().clientOrders;
        switch (c.change) {
            case Change::None:
                break;
            case Change::Met:
                // The order object stays in place and just its flag turns, so the third row must
                // notice a change that neither its pointer nor the row count shows.
                orders[2]->joken_tassei_flg = 1;
                break;
            case Change::Fewer:
                // Seven orders become two, and the first row must now show what was the sixth
                // order.
                orders.erase(orders.begin(), orders.begin() + 5);
                break;
            case Change::More:
                // Two orders are added to the three that had rows made, so the book opens with
                // five.
                orders.push_back(order(12, 1)), orders.push_back(order(13));
                break;
        }
        OrderList& list = openOrders();
        const rt::DisplayObject* container = driver->find("OrderList.dialog.orderContainer");
        ASSERT_EQ(list.rows(OrderList::NOW).size(), orders.size());
        for (std::size_t index = 0; index < orders.size(); ++index) {
            SCOPED_TRACE(index);
            OrderListMC& row = *list.rows(OrderList::NOW)[index];
            EXPECT_EQ(row.getData(), orders[index]);
            EXPECT_EQ(row.parent(), container);
            EXPECT_EQ(row.name, "order_" + std::to_string(index + 1));
            EXPECT_EQ(row.isJokenTassei(), orders[index]->joken_tassei_flg == 1);
            EXPECT_EQ(row.child("clear_mark").visible(), orders[index]->joken_tassei_flg == 1);
            OrderListMC fresh;
            // Filled from the same order for the list of current ones, this row gives the texts
            // that a reused row must match.
            fresh.setData(orders[index], false);
            for (const char* text : {"title_txt", "naiyou_txt"}) {
                EXPECT_EQ(row.child<rt::TextField>(text).htmlText(), fresh.child<rt::TextField>(text).htmlText());
            }
        }
        if (orders.size() > 1) {
            // The height is taken from the row's own bounds, in its own coordinates, and the next
            // row follows directly with no gap.
            EXPECT_NEAR(list.rows(OrderList::NOW)[1]->y() - list.rows(OrderList::NOW)[0]->y(),
                        list.rows(OrderList::NOW)[0]->getBounds(*list.rows(OrderList::NOW)[0]).height, 1e-6);
        }
        tap("OrderList.dialog.close_btn");
        settle();
    }
}

TEST_F(ListsTest, TheOrderBookShowsItsTwoListsAsTheyStood) {
    // The rounds share one scene. Each closes on the cleared tab, so the check for NOW in the next
    // round also shows that the tab is reset, and the lists must shrink and grow between 0 and 15.
    for (const auto& [current, cleared] : {std::pair(0, 15), std::pair(7, 0), std::pair(15, 15)}) {
        SCOPED_TRACE(::testing::Message() << current << "/" << cleared);
        fillOrders(current, cleared);
        OrderList& list = openOrders();
        EXPECT_EQ(list.view, OrderList::NOW);
        EXPECT_EQ(list.rows(OrderList::NOW).size(), static_cast<std::size_t>(current));
        tap("OrderList.dialog.cleared_btn");
        EXPECT_EQ(list.view, OrderList::CLEARED);
        ASSERT_EQ(list.rows(OrderList::CLEARED).size(), static_cast<std::size_t>(cleared));
        for (int index = 0; index < cleared; ++index) {
            EXPECT_EQ(list.rows(OrderList::CLEARED)[index]->getData(), daily().orderClearList[index]);
            EXPECT_EQ(list.rows(OrderList::CLEARED)[index]->viewMode(), OrderListMC::VIEW_CLEARED);
        }
        if (current > 1) {
            const auto& rows = list.rows(OrderList::NOW);
            EXPECT_DOUBLE_EQ(rows[1]->y() - rows[0]->y(), rows[0]->height());
        }
        tap("OrderList.dialog.close_btn");
        settle();
    }
}

TEST_F(ListsTest, SixteenClearedOrdersLeaveTheFifteenNewestOnTheList) {
    // Each order is added, given its item already appraised and taken off again before the next
    // one comes, so the current list never holds more than one and the cleared list gets them in
    // the order 1 to 16.
    for (int index = 1; index <= 16; ++index) {
        auto open = order(index);
        open->clear_flg = 1;
        daily().addClientOrder(open);
        bagItem(open->property->wantObject->index, true);
        // The check must hand back this very order; otherwise fewer than sixteen would reach the
        // cleared list and its limit would not be tested.
        ASSERT_EQ(daily().clientOrderClearRemoveCheck(), open);
    }
    OrderList& list = openOrders();
    tap("OrderList.dialog.cleared_btn");
    const auto& rows = list.rows(OrderList::CLEARED);
    ASSERT_EQ(rows.size(), 15u);
    // The newest comes first, so the list runs from 16 down to 2, and order 1 has dropped off.
    EXPECT_EQ(rows.front()->getData()->property, app().pro->ORDER_DB->getData(16));
    EXPECT_EQ(rows.back()->getData()->property, app().pro->ORDER_DB->getData(2));
}

TEST_F(ListsTest, AMetOrdersButtonGoesToTheOrderersDistrictAndLeavesThePlayerAtNoDoor) {
    const OrderProperty& property = *app().pro->ORDER_DB->getData(2);
    daily().addClientOrder(order(1));
    // The second order is built straight from its property, so the item put in the bag below is
    // the one it asks for, and its row is order_2.
    daily().addClientOrder(std::make_shared<OrderData>(&property));
    bagItem(property.wantObject->index, false);
    // Run with the item unappraised, so order 2 must stay unmet and both buttons are expected to
    // do nothing.
    daily().orderJokenCheck();
    openOrders();
    tap("OrderList.dialog.orderContainer.order_1.uketoru_btn");
    tap("OrderList.dialog.orderContainer.order_2.uketoru_btn");
    EXPECT_EQ(scenes().targetClass(), A) << "an item not yet appraised meets nothing";
    tap("OrderList.dialog.close_btn");
    settle();

    daily().inventory->getData(0)->setTavrinzumi(true);
    // The orders are checked again because appraising the item does not by itself go through the
    // orders here.
    daily().orderJokenCheck();
    // Any value but 0 would do: it lets the check below tell a reset from a position that was 0
    // all along.
    TownScene::LAST_SHOP_POSITION = 2;
    // Taken before the tap, so that money paid out by the button itself would show.
    const double money = daily().money();
    openOrders();
    tap("OrderList.dialog.orderContainer.order_2.uketoru_btn");
    EXPECT_EQ(scenes().targetClass(), sceneClass<TownScene>);
    EXPECT_EQ(TownScene::LOAD_AREA, app().pro->NPC_DB[property.owner]->myAreaNo);
    EXPECT_EQ(TownScene::LAST_SHOP_POSITION, 0) << "the next shop costs its usual time";
    EXPECT_EQ(daily().money(), money) << "paid by the orderer, not by the list";
}

TEST_F(ListsTest, ReopenedTheOrderBookShowsTheCurrentTabAtTheTop) {
    // Both lists are filled, so the cleared tab has rows of its own when the book is closed on it.
    fillOrders(7, 7);
    OrderList& list = openOrders();
    rt::DisplayObject& rows = *driver->find("OrderList.dialog.orderContainer");
    const double top = rows.y();
    driver->press({320, 700});
    // The drag of 400 px scrolls the current list first, giving the reopened book a position to go
    // back from.
    driver->drag({320, 300}, 10);
    driver->release({320, 300});
    settle();
    EXPECT_LT(rows.y(), top);
    tap("OrderList.dialog.cleared_btn");
    tap("OrderList.dialog.close_btn");
    settle();
    openOrders();
    EXPECT_EQ(list.view, OrderList::NOW);
    EXPECT_DOUBLE_EQ(rows.y(), top);
    // Repeats the drag after reopening, since a list that is back at the top must still follow the
    // finger.
    driver->press({320, 700});
    driver->drag({320, 300}, 10);
    driver->release({320, 300});
    settle();
    EXPECT_LT(rows.y(), top);
}

}  // namespace
