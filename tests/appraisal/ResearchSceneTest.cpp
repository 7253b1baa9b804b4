/*
 * Drives the examination desk from entry to exit, either through the storage popup, which leaves
 * scene A parked behind it, or by going there directly with nothing parked. The item travels in
 * the application's researchData, which has to be set before the scene or its prefetch reads it
 * and is cleared once the scene has taken it. Most tests let the start-up motion run out before
 * they tap, because the desk ignores taps until then. They check the item's catalogue page, the
 * tools and the hint button, and where the way back leads.
 */
#include "appraisal/ResearchScene.h"
#include "appraisal/ShouhinMC.h"
#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/device/PointerInput.h"
#include "platform/display/Stage.h"
#include "shell/Main.h"
#include "shell/ShellTest.h"
#include "state/MyArchives.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "story/MyStorage.h"
#include "support/ExpectedImage.h"
#include "town/MapScene.h"

namespace {

// An index into the object templates, not a treasure's number; that one is read from the item's
// tresureData().
constexpr int DIRTY_BOTTLE = 21;
/// The start-up motion lasts 2.55 s.
constexpr int STARTUP_FRAMES = 62;

struct ResearchSceneTest : ShellTest {
    // Hands back the very object that lies in the bag, so a test can read the treasure of what the
    // scene examines.
    std::shared_ptr<OBJECT_ITEM> bagItem(int objectIndex) {
        auto item = std::make_shared<OBJECT_ITEM>(100, app().pro->objectDataTemplates[objectIndex]);
        daily().inventory->addData(item);
        return item;
    }
    /// Opens storage in scene A and taps the bag's first row.
    void examineFromStorage() {
        // The bag must hold an item first, or there is no row to tap. The 20 frames let the popup
        // come up.
        scene().pm->callStorage();
        driver->step(20);
        driver->tap("MyStorage.dialog.storageContainer.bag_1");
        driver->step();
        finishSceneChange();
    }
    ResearchScene& research() { return dynamic_cast<ResearchScene&>(*scenes().targetScene()); }
    // Null when the popup is not on display or is of another type, so test the answer before using
    // it.
    MyStorage* storage() { return dynamic_cast<MyStorage*>(driver->find("MyStorage")); }
};

TEST_F(ResearchSceneTest, EnteredFromStorageItGoesBackToTheParkedSceneWithStorageStillOpen) {
    const auto item = bagItem(DIRTY_BOTTLE);
    examineFromStorage();
    ASSERT_EQ(scenes().targetClass(), sceneClass<ResearchScene>);
    EXPECT_EQ(scenes().getTaikiClass(), A);
    // Had the item stayed here, a later entry without one would examine it again.
    EXPECT_EQ(app().researchData, nullptr) << "the scene took the item";
    ResearchScene& scene = research();
    EXPECT_EQ(scene.desk().VIEW, ExamDesk::FRONT);
    EXPECT_EQ(scene.desk().COMMAND(), ExamDesk::COMMAND_HAND);
    const ItemData& tresure = *item->tresureData();
    EXPECT_EQ(scene.book().categoly(), tresure.categolyNo);
    EXPECT_EQ(scene.book().currentPage(), CatalogBook::pageOf(tresure.categolyNo, tresure.index))
        << "on the treasure's page, without a turn";

    // While the desk lands, taps are dropped, but a release still leaves its ripple.
    EXPECT_TRUE(scene.isStartingUp());
    // Tapped before any start-up frames are stepped, as the drop can be seen only while the desk
    // is still landing.
    driver->tap(rt::Point{320, 260});
    driver->step();
    EXPECT_FALSE(driver->isVisible("textDialog"));
    auto& ripples = *dynamic_cast<rt::DisplayObjectContainer*>(driver->find("tapEffectContainer"));
    EXPECT_EQ(ripples.numChildren(), 1);
    EXPECT_FALSE(driver->isVisible("cancel_btn"));

    // At 24 frames a second, 2.55 s are 61.2 frames, rounded up to 62.
    driver->step(STARTUP_FRAMES);
    EXPECT_FALSE(scene.isStartingUp());
    driver->tap("cancel_btn");
    driver->step();
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), A);
    ASSERT_NE(storage(), nullptr);
    EXPECT_TRUE(storage()->isStart) << "storage is still open";
    // The parked scene notes its own return in the log, which shows that it was resumed.
    EXPECT_THAT(takeLog(), testing::Contains("A fukki"));
}

TEST_F(ResearchSceneTest, WhatTheCurtainGetsReadyIsTheItemsPicturesAndTheBookItOpens) {
    const auto item = bagItem(DIRTY_BOTTLE);
    const ItemData& tresure = *item->tresureData();
    // Must be set before getReady(), which learns from it whose pictures and which book to
    // prepare.
    app().researchData = item;
    rt::AssetPrefetch prefetch(runtime->assets(), ResearchScene::NAME);
    ResearchScene::getReady(prefetch);
    // run() answers true while work is left, so the loop ends when all is ready.
    while (prefetch.run(1000)) {
    }
    // Checked before the scene is entered, so the book can only have been made by the prefetch.
    EXPECT_TRUE(app().bitmapDataMaster->catalogReady(tresure.categolyNo)) << "the book is made";

    go(sceneClass<ResearchScene>);
    EXPECT_EQ(research().book().categoly(), tresure.categolyNo);
    EXPECT_TRUE(research().book().isOpen());
    EXPECT_EQ(research().book().currentPage(), CatalogBook::pageOf(tresure.categolyNo, tresure.index));
}

TEST_F(ResearchSceneTest, WhileAnotherBookShowsTheCurtainLeavesTheBookToTheBuild) {
    const auto item = bagItem(DIRTY_BOTTLE);
    const ItemData& tresure = *item->tresureData();
    app().researchData = item;
    BitmapDataMaster& pictures = *app().bitmapDataMaster;
    // Whichever of categories 1 and 2 is picked, it differs from the item's own.
    Bookflip& other = pictures.getCatalog(tresure.categolyNo == 1 ? 2 : 1);
    scene().addChild(other);
    rt::AssetPrefetch prefetch(runtime->assets(), ResearchScene::NAME);
    ResearchScene::getReady(prefetch);
    // The cap turns an endless wait for the other book into a failed check instead of a test that
    // hangs.
    int steps = 0;
    while (prefetch.run(0) && steps < 10000) ++steps;
    EXPECT_LT(steps, 10000) << "it does not wait for the other book to go";
    EXPECT_FALSE(pictures.catalogReady(tresure.categolyNo));

    // Taken off the stage before the entry, so that the scene's own build is free to make its
    // book.
    other.removeFromParent();
    go(sceneClass<ResearchScene>);
    EXPECT_TRUE(research().book().isOpen());
    EXPECT_EQ(research().book().currentPage(), CatalogBook::pageOf(tresure.categolyNo, tresure.index));
}

TEST_F(ResearchSceneTest, WithNothingParkedItGoesToTheMap) {
    // The scene is entered directly and not through storage, so no scene waits behind it and the
    // way back falls to the map.
    app().researchData = std::make_shared<OBJECT_ITEM>(100, app().pro->objectDataTemplates[DIRTY_BOTTLE]);
    go(sceneClass<ResearchScene>);
    driver->step(STARTUP_FRAMES);
    driver->tap("cancel_btn");
    driver->step();
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
}

TEST_F(ResearchSceneTest, EnteredWithoutAnItemItShowsAnEmptyDeskAndTheWayBack) {
    go(sceneClass<ResearchScene>);
    driver->step(STARTUP_FRAMES);
    EXPECT_FALSE(driver->isVisible("command1"));
    // A tap on the bare desk must do no harm: the way out still has to work after it.
    driver->tap(rt::Point{320, 260});
    driver->step();
    driver->tap("cancel_btn");
    driver->step();
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
}

TEST_F(ResearchSceneTest, LeavingEndsOnlyItsOwnMotionNeverTheParkedScenes) {
    bagItem(DIRTY_BOTTLE);
    bool hopped = false;
    // Owned by scene A, the one that gets parked. Its call would set the flag if leaving the desk
    // ran the tween to its end.
    const rt::TweenPtr hop =
        rt::tween::serial({rt::tween::wait(8), rt::tween::call(scene(), [&hopped] { hopped = true; })});
    hop->play();
    examineFromStorage();
    driver->step(STARTUP_FRAMES);
    driver->tap("cancel_btn");
    // The scene change is deliberately left unfinished, to look at the tween just after leaving
    // has begun. The flag shows that it was not completed, isPlaying() that it was not stopped.
    driver->step();
    EXPECT_FALSE(hopped) << "the parked scene's tween was not skipped";
    EXPECT_TRUE(hop->isPlaying());
}

TEST_F(ResearchSceneTest, TheHintIsOfferedForATreasureNotYetFoundAndOpensTheHintCall) {
    const auto item = bagItem(DIRTY_BOTTLE);
    examineFromStorage();
    driver->step(STARTUP_FRAMES);
    ASSERT_TRUE(driver->isVisible("cheat_btn"));
    driver->tap("cheat_btn");
    driver->step();
    EXPECT_TRUE(driver->isVisible("Cheat"));

    // Found, it offers nothing.
    manager().archives->setFoundTresureFlg(item->tresureData()->index, 1);
    // The first visit took the item out of researchData, so it is handed over again for the
    // second.
    app().researchData = item;
    go(sceneClass<ResearchScene>);
    driver->step(STARTUP_FRAMES);
    EXPECT_FALSE(driver->isVisible("cheat_btn"));
}

TEST_F(ResearchSceneTest, ThePointerLeavingTheStageDropsTheToolWithoutARipple) {
    bagItem(DIRTY_BOTTLE);
    examineFromStorage();
    driver->step(STARTUP_FRAMES);
    // Pressed and not released, so the tool is being held while the pointer moves.
    driver->press("command1");
    driver->moveTo({400, 400});
    driver->step();
    EXPECT_EQ(research().desk().COMMAND(), ExamDesk::COMMAND_LUPE);
    // No frame is stepped after this: the tool has to drop within the call. A normal release would
    // have left a ripple.
    runtime->pointer().leave();
    EXPECT_EQ(research().desk().COMMAND(), ExamDesk::COMMAND_HAND);
    EXPECT_FALSE(driver->isVisible("lupe_viewer"));
    EXPECT_EQ(dynamic_cast<rt::DisplayObjectContainer*>(driver->find("tapEffectContainer"))->numChildren(), 0);
}

TEST_F(ResearchSceneTest, TheOwnedItemDesk) {
    bagItem(DIRTY_BOTTLE);
    examineFromStorage();
    driver->step(STARTUP_FRAMES + 4);
    EXPECT_TRUE(driver->isVisible("cheat_btn")) << "its treasure is not found, and hints are left to buy";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "research_desk"));

    // Behind the desk's dimming cloth stands a room, not the black of nothing.
    const auto& scene = dynamic_cast<const rt::DisplayObjectContainer&>(research());
    bool backed = false;
    // Children are drawn from back to front, so whatever comes before deskBase lies behind it. A
    // single child has to cover the full 640 by 1120; one that covers a part does not count.
    for (const auto& child : scene.children()) {
        if (child->name == "deskBase") break;
        const rt::Rectangle area = child->globalBounds();
        backed = backed || area.intersection({0, 0, 640, 1120}) == rt::Rectangle(0, 0, 640, 1120);
    }
    EXPECT_TRUE(backed);
}

}  // namespace
