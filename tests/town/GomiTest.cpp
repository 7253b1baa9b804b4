/*
 * Plays the purchase of the dump's daily bag through the running game. openDump prepares the bag
 * and the gems before the scene opens, buy reads the keeper's line away and taps the button, and
 * the tests then look at the scene, the day's state and the save file. The numbers behind the
 * cases are a price of 7 gems, 4 items to a purchase and room for 15. The result popup starts some
 * frames after the tap, so tests that read it first step until it has started.
 */
#include "parts/Footer.h"
#include "platform/text/TextField.h"
#include "state/ItemData.h"
#include "state/ObjectData.h"
#include "support/SavedFile.h"
#include "town/FukubukuroResult.h"
#include "town/GomiScene.h"
#include "town/MapScene.h"
#include "town/TownGame.h"

namespace {

struct GomiTest : TownGame {
    GomiScene& dump() { return scene<GomiScene>(); }
    void openDump(int bagItems, int gems) {
        // Counts from template 1, so 11 items are the templates 1 to 11, each a different object.
        for (int item = 0; item < bagItems; ++item) addToBag(main().pro->objectDataTemplates[1 + item]);
        manager().setGem(gems);
        go(sceneClass<GomiScene>);
        settle(60);
    }
    bool footerMark(const char* mark) { return dump().footer->bar()->child(mark).visible(); }
    /// Reads the keeper's line to its end; the box holds the screen until then.
    void dismissLine() {
        // Four rounds at most, so a box that never closes lets the test go on and fail instead of
        // hanging it.
        for (int taps = 0; taps < 4 && driver->isVisible("GomiScene.talkDialog"); ++taps) {
            driver->step(40);
            tap("GomiScene.talkDialog");
        }
    }
    void buy() {
        // Without this the tap on the button would be lost to the box. It does nothing once the
        // line is gone, so buy can be called again in the same visit.
        dismissLine();
        tap("GomiScene.buy_btn");
    }
};

// Both limits are met exactly: 11 and 4 make 15, the fullest bag, and 7 gems less the price leave
// 0.
TEST_F(GomiTest, ElevenItemsAndSevenGemsBuyTheBagWhichFillsTheBagAndSaves) {
    openDump(11, 7);
    EXPECT_TRUE(dump().beAbleToBuy);
    buy();
    EXPECT_EQ(daily().inventory->length(), 15);
    EXPECT_EQ(manager().gem(), 0);
    EXPECT_EQ(daily().gomi_bought_flg(), 1);
    const SavedFile file(settings.dataDir);
    EXPECT_EQ(file.bag(), SavedFile::bagOf(*daily().inventory));
    EXPECT_EQ(file.number("flags_tavrin", "gem"), 0);
    EXPECT_EQ(file.number("daily_tavrin", "gomi_bought_flg"), 1);
    // openDump filled places 0 to 10, so the purchase is in 11 to 14. It was paid in gems, so each
    // item has a price of 0.
    for (int item = 11; item < 15; ++item) {
        const auto& bought = daily().inventory->getData(item);
        EXPECT_FALSE(bought->isTavrinzumi());
        EXPECT_EQ(bought->price(), 0);
    }
    ASSERT_TRUE(stepUntil([&] { return dump().result && dump().result->isStart; }));
    launchToTitle();
    EXPECT_EQ(daily().gomi_bought_flg(), 1) << "the purchase was saved";
}

TEST_F(GomiTest, TwelveItemsLeaveNoRoomAndShowTheBagFullMark) {
    // 12 and 4 would make 16, one too many. The 20 gems are plenty, so the full bag is the only
    // ground for the refusal.
    openDump(12, 20);
    EXPECT_FALSE(dump().beAbleToBuy);
    buy();
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_TRUE(footerMark("full_mc"));
    EXPECT_FALSE(footerMark("suggest_video_mc"));
    EXPECT_EQ(daily().inventory->length(), 12);
}

TEST_F(GomiTest, SixGemsSuggestAVideoAndAVideosGemsEnableTheButton) {
    openDump(0, 6);
    buy();
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_TRUE(footerMark("suggest_video_mc"));
    EXPECT_FALSE(footerMark("full_mc"));
    // The gems change while the scene is open, and it has to notice within two frames without
    // being entered again.
    manager().setGem(16);
    driver->step(2);
    EXPECT_TRUE(dump().beAbleToBuy);
    buy();
    EXPECT_EQ(daily().gomi_bought_flg(), 1);
}

TEST_F(GomiTest, OneBagADayTheNextVisitGreetsWithoutTheDialogAndTheNextDaySellsAgain) {
    openDump(0, 20);
    buy();
    ASSERT_TRUE(stepUntil([&] { return dump().result && dump().result->isStart; }));
    driver->step(30);
    tap("FukubukuroResult.ok_btn");
    driver->step(30);
    // The popup object outlives its closing, so isStart tells whether it is open.
    EXPECT_FALSE(dump().result->isStart);
    EXPECT_FALSE(driver->isVisible("GomiScene.buy_btn")) << "one bag a visit";
    EXPECT_EQ(manager().gem(), 13);

    go(sceneClass<MapScene>);
    EXPECT_FALSE(scene<MapScene>().child("map.gomi.card_mc").visible());
    go(sceneClass<GomiScene>);
    settle(60);
    EXPECT_FALSE(driver->isVisible("GomiScene.buy_dialog"));
    EXPECT_FALSE(dump().beAbleToBuy);

    // The purchase flag belongs to the day, so the old day is ended and the next one started
    // before the dump can sell again.
    daily().dayEndShori();
    daily().startDaily(DailyData::START_NEXT);
    go(sceneClass<GomiScene>);
    settle(60);
    EXPECT_TRUE(driver->isVisible("GomiScene.buy_dialog"));
    EXPECT_TRUE(dump().beAbleToBuy);
}

TEST_F(GomiTest, ABagOfOtherThanFourItemsIsNotSold) {
    openDump(0, 20);
    for (std::size_t size : {3U, 5U}) {
        // Puts a list of the wrong length in place of the scene's own. A refusal leaves the bag,
        // the gems and the flag untouched, which lets the second size be tried in the same visit.
        dump().fukubukuroList = [&, size] {
            std::vector<ItemInventory::Item> items;
            for (std::size_t item = 0; item < size; ++item) {
                items.push_back(std::make_shared<OBJECT_ITEM>(0, main().pro->objectDataTemplates[1]));
            }
            return items;
        };
        buy();
        EXPECT_EQ(daily().inventory->length(), 0) << size;
        EXPECT_EQ(manager().gem(), 20) << size;
        EXPECT_EQ(daily().gomi_bought_flg(), 0) << size;
    }
}

TEST_F(GomiTest, TheResultNamesTheTreasureEachItemClaimsToBe) {
    openDump(0, 20);
    buy();
    ASSERT_TRUE(stepUntil([&] { return dump().result && dump().result->isStart; }));
    for (int row = 1; row <= 4; ++row) {
        const auto& item = daily().inventory->getData(row - 1);
        // Rows count from 1 and items from 0, so list_1 shows item 0.
        EXPECT_EQ(dump().result->child<rt::TextField>("dialog.list_" + std::to_string(row) + ".name_txt").text(),
                  item->tresureData()->fakeName);
    }
}

TEST_F(GomiTest, TheResultsRowsAndItsButtonDoNotOverlap) {
    openDump(0, 20);
    buy();
    ASSERT_TRUE(stepUntil([&] { return dump().result && dump().result->isStart; }));
    rt::MovieClip& dialog = dump().result->child("dialog");
    // Measures the first child of each part in the dialog's coordinates, so that all the frames
    // can be compared with each other and with the panel.
    const auto frame = [&dialog](const std::string& part) {
        return dialog.child(part).getChildAt(0).getBounds(dialog);
    };
    const rt::Rectangle panel = dialog.getChildAt(0).getBounds(dialog);
    std::vector<std::string> parts{"ok_btn"};
    for (int row = 1; row <= 4; ++row) parts.push_back("list_" + std::to_string(row));
    for (const std::string& part : parts) {
        // The part shared with the panel equals the whole frame only when the frame lies entirely
        // inside it.
        EXPECT_EQ(frame(part).intersection(panel), frame(part)) << part << " lies off the dialog";
        for (const std::string& other : parts) {
            if (other != part) {
                EXPECT_FALSE(frame(part).intersects(frame(other))) << part << " and " << other;
            }
        }
    }
}

TEST_F(GomiTest, TheBackButtonLeadsToTheMapWhereThePlayerStandsAtTheDump) {
    openDump(0, 0);
    EXPECT_EQ(main().fromScene, sceneClass<GomiScene>);
    EXPECT_EQ(dump().footer->backScene, sceneClass<MapScene>);
    go(sceneClass<MapScene>);
    const rt::DisplayObject& marker = scene<MapScene>().child<rt::DisplayObject>("map.player");
    const rt::DisplayObject& gomi = scene<MapScene>().child<rt::DisplayObject>("map.gomi");
    EXPECT_EQ(marker.x(), gomi.x() + 90) << "beside it, clear of its name";
}

}  // namespace
