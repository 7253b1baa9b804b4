/*
 * Compares screenshots of the streets, the map and the dump with stored pictures, after bringing
 * each screen to a repeatable frame. The constructor opens all the districts, then each test
 * changes scene, lets a fixed number of frames pass or waits for a named state, and captures.
 */
#include "support/ExpectedImage.h"
#include "town/GomiScene.h"
#include "town/MapScene.h"
#include "town/TownGame.h"
#include "town/TownScene.h"

namespace {

/// The screens as the player sees them, against the pictures kept in tests/expected.
struct TownLooksTest : TownGame {
    TownLooksTest() {
        for (int area = 1; area <= Pro::AREA_COUNT; ++area) daily().area_kaihou_flgs[area] = true;
    }
};

TEST_F(TownLooksTest, EachStreetWithItsPeople) {
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        // The district travels through a static member, so it is set before go() builds up the
        // scene change.
        TownScene::LOAD_AREA = area;
        go(sceneClass<TownScene>);
        settle(100);
        EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "street_" + std::to_string(area)));
    }
}

TEST_F(TownLooksTest, TheMapMidJourney) {
    go(sceneClass<MapScene>);
    settle();
    tap("MapScene.map.area_2");
    ASSERT_TRUE(stepUntil([&] { return scene<MapScene>().idou_step == MapScene::IDOU_SHIFT; }));
    // Counting from the moment the shift begins puts the picture at the same point of the journey
    // in each run.
    driver->step(12);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "map_journey"));
}

TEST_F(TownLooksTest, TheDumpsLuckyBag) {
    manager().setGem(20);
    go(sceneClass<GomiScene>);
    settle(60);
    EXPECT_TRUE(driver->isVisible("GomiScene.keeper")) << "the keeper who speaks stands in the yard";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "dump"));
    // Stops as soon as the dialog is gone, and after four taps at the latest, so a dialog that
    // never closes can't hang the test.
    for (int taps = 0; taps < 4 && driver->isVisible("GomiScene.talkDialog"); ++taps) {
        driver->step(40);
        tap("GomiScene.talkDialog");
    }
    tap("GomiScene.buy_btn");
    driver->step(150);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "dump_items"));
    ASSERT_TRUE(stepUntil([&] { return driver->isVisible("FukubukuroResult"); }));
    driver->step(20);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "dump_lucky_bag"));
}

}  // namespace
