/*
 * Checks what the notices, the help and the settings do, as opposed to how they look: what a tap
 * records, what is in the save after a relaunch, and which taps are dropped while a popup is still
 * opening. Popups are opened through the scene's pm and closed by tapping their buttons by path,
 * and the result is read from the archives, the flags or the system store. A relaunch stands
 * between writing and reading where a value must have reached the save. The last test lets the map
 * scene raise the popups by itself and checks their order.
 */
#include "platform/device/Device.h"
#include "state/MasterDataError.h"
#include "state/MyArchives.h"
#include "state/MyFlags.h"
#include "state/MySqlLite.h"
#include "state/SPItemData.h"
#include "story/Caution.h"
#include "story/Config.h"
#include "story/Help.h"
#include "story/Notice.h"
#include "story/NoticeAnother.h"
#include "story/StoryGame.h"
#include "story/Tutorial.h"
#include "town/MapScene.h"

namespace {

using NoticesTest = StoryGame;

// Each case opens its popup, sees that nothing is recorded yet, taps the button and reads the
// record again after a relaunch. Had the tap changed only the values in memory, the relaunch would
// lose them and the last check would fail.
TEST_F(NoticesTest, EachNoticeRecordsItselfAndSavesBeforeItCloses) {
    const struct {
        const char* popup;
        const char* button;
        const char* reason;
        std::function<void(PopManager&)> open;
        // Asks the manager passed in, so the same check serves both before the relaunch and for
        // the manager that exists after it.
        std::function<bool(StatusManager&)> recorded;
    } cases[] = {
        {"Notice", "Notice.dialog._in.ok_btn", "重要アイテム獲得ポップを表示しました",
         [&](PopManager& pm) { pm.callNotice(*app().pro->SP_ITEM_DB[2]); },
         [](StatusManager& m) { return m.archives->checkFindNewSPItem() != 2; }},
        {"Caution", "Caution.dialog.ok_btn", "新エリア注意ポップを表示しました",
         [](PopManager& pm) { pm.callCautionNewAreaPop(); },
         [](StatusManager& m) { return (m.flags->tutorialFlg() & Tutorial::VIEW_CAUTION_FOR_NEW_AREA) != 0; }},
        {"NoticeAnother", "NoticeAnother.dialog.close_btn", "another条件を通知しました",
         [](PopManager& pm) { pm.callAnotherEnd(); },
         [](StatusManager& m) { return m.archives->notice_another_end_pop_flg() == 1; }},
    };
    // These three lines refer to the cases by position, so a case that is added or moved must keep
    // Notice, Caution and NoticeAnother at 0, 1 and 2.
    EXPECT_STREQ(Notice::SAVE_REASON, cases[0].reason);
    EXPECT_STREQ(Caution::SAVE_REASON, cases[1].reason);
    EXPECT_STREQ(NoticeAnother::SAVE_REASON, cases[2].reason);
    // Set again at the end of each round, because the relaunch there goes back to what was saved.
    daily().command_kaihou_flags[2] = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        c.open(*scene().pm);
        driver->step();
        // Opening alone must not record anything, or a player who quits before reading the popup
        // would not be shown it again.
        EXPECT_FALSE(c.recorded(manager()));
        // The popup has to finish opening first, since a tap during the opening is lost.
        settle(60);
        tap(c.button);
        EXPECT_FALSE(driver->isVisible(c.popup));
        // Straight from the save file, without a further save point.
        relaunch();
        EXPECT_TRUE(c.recorded(manager()));
        daily().command_kaihou_flags[2] = true;
    }
}

TEST_F(NoticesTest, ATapDuringTheCautionsOpeningIsLost) {
    scene().pm->callCautionNewAreaPop();
    // Twelve frames in, the caution is still opening. The early tap is dropped and not kept for
    // later: after a long wait the popup is still there and its flag still clear, while the same
    // tap then works at once.
    driver->step(12);
    tap("Caution.dialog.ok_btn");
    settle(60);
    EXPECT_TRUE(driver->isVisible("Caution"));
    EXPECT_FALSE(manager().flags->tutorialFlg() & Tutorial::VIEW_CAUTION_FOR_NEW_AREA);
    tap("Caution.dialog.ok_btn");
    EXPECT_TRUE(manager().flags->tutorialFlg() & Tutorial::VIEW_CAUTION_FOR_NEW_AREA);
}

TEST_F(NoticesTest, TheTargetNoticesCloseShowsOnlyOnceTheShowIsOver) {
    scene().pm->callFindTarget(*app().pro->catalogDataBase[3]);
    // framesUntil gives the number of frames waited, so the button's first appearance can be held
    // against the length of the show: at least 24 + 96 = 120 frames.
    const int frames = framesUntil([&] { return driver->isVisible("NoticeFindTarget.dialog.close_btn.btn"); });
    // The popup's own opening, then the found-item clip up to its frame 98.
    EXPECT_GE(frames, 24 + 96);
    tap("NoticeFindTarget.dialog.close_btn.btn");
    EXPECT_FALSE(driver->isVisible("NoticeFindTarget"));
}

TEST_F(NoticesTest, TheHelpMenuShowsTheButtonsOfTheLessonsDone) {
    const struct {
        int bits;
        // Entry 0 is a filler that lets the index equal the button number. With no bits set only
        // buttons 1 and 8 show; HOW_TO_COMMAND4 with VIEW_COUPON adds 4 and 7.
        std::array<bool, 9> shown;  // buttons 1..8
    } cases[] = {
        {0, {false, true, false, false, false, false, false, false, true}},
        {Tutorial::HOW_TO_COMMAND2, {false, true, true, false, false, false, false, false, true}},
        {Tutorial::HOW_TO_COMMAND4 | Tutorial::VIEW_COUPON,
         {false, true, false, false, true, false, false, true, true}},
        {Tutorial::ALL_COMPLETE, {false, true, true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        // The bits are set before the help is opened, and the help is closed at the end of the
        // round, so each round shows a menu opened with its own bits.
        manager().flags->setTutorialFlg(c.bits);
        scene().pm->callHelp(Help::DEFAULT);
        driver->step();
        for (int button = 1; button <= 8; ++button) {
            EXPECT_EQ(driver->isVisible("Help.menu_dialog._in.btn" + std::to_string(button)), c.shown[button])
                << "bits " << c.bits << ", button " << button;
        }
        tap("Help.menu_dialog._in.ok_btn");
        EXPECT_FALSE(driver->isVisible("Help"));
    }
}

TEST_F(NoticesTest, AHelpPageFromTheMenuReturnsToItAndADirectPageCloses) {
    // Button 8 is shown even with no lesson done, so the way from the menu to a page and back can
    // be walked without any flags.
    manager().flags->setTutorialFlg(0);
    scene().pm->callHelp(Help::DEFAULT);
    driver->step();
    tap("Help.menu_dialog._in.btn8");
    EXPECT_TRUE(driver->isVisible("Help.lineup"));
    tap("Help.lineup.ok_btn");
    EXPECT_TRUE(driver->isVisible("Help.menu_dialog"));
    tap("Help.menu_dialog._in.ok_btn");
    EXPECT_FALSE(driver->isVisible("Help"));

    scene().pm->callHelp(Help::DIRECT_COMMAND7);  // the coupon page, before its bit is set
    driver->step();
    EXPECT_TRUE(driver->isVisible("Help.command7"));
    EXPECT_FALSE(driver->isVisible("Help.menu_dialog"));
    tap("Help.command7.ok_btn");
    EXPECT_FALSE(driver->isVisible("Help"));
}

TEST_F(NoticesTest, TheHelpTextsHaveEveryPage) {
    // Both texts hold a single row, the first numbered 1 and the second numbered 2 with a trailing
    // carriage return. Neither makes a complete set, and parsePages must throw instead of
    // returning a partial one.
    EXPECT_THROW(Help::parsePages("1\tA\tB"), MasterDataError);
    EXPECT_THROW(Help::parsePages("2\tA\tB\r"), MasterDataError);
}

// For each switch the stored value is read after the first tap, after a relaunch and after a
// second tap. The sound switches go to 1 and back to 0, while review goes to 1 and stays there.
TEST_F(NoticesTest, TheSettingsSwitchesActAtOnceAndReachTheSystemStore) {
    std::vector<std::string> opened;
    const auto watchBrowser = [&] {
        // The comma expression notes the address and then returns true, so the caller sees a
        // successful opening and no browser starts. The hook is put on the current device, which
        // is why watchBrowser is called again after each relaunch.
        runtime->device().openURL = [&](const std::string& url) { return opened.push_back(url), true; };
    };
    watchBrowser();
    const struct {
        const char* button;
        const char* key;
        int afterOne, afterTwo;
    } cases[] = {{"bgm_btn", "bgmNg", 1, 0}, {"se_btn", "seNg", 1, 0}, {"review_btn", "review", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        scene().pm->callConfig();
        // Acted on in the handler, also while the dialog still slides in.
        driver->tap(std::string("Config.dialog.") + c.button);
        EXPECT_EQ(app().system_so->data.getInt(c.key), c.afterOne);
        settle();
        relaunch();
        watchBrowser();
        EXPECT_EQ(app().system_so->data.getInt(c.key), c.afterOne) << "flushed at once";
        scene().pm->callConfig();
        settle();
        // Only a switch that can be turned back is checked for its label. The dialog was built
        // after the relaunch, so "off" can come only from the stored value.
        if (c.afterOne != c.afterTwo) {
            EXPECT_EQ(
                dynamic_cast<rt::MovieClip&>(*driver->find(std::string("Config.dialog.") + c.button)).currentLabel(),
                "off")
                << "built from the store";
        }
        tap(std::string("Config.dialog.") + c.button);
        EXPECT_EQ(app().system_so->data.getInt(c.key), c.afterTwo);
        tap("Config.dialog.back_btn");
        settle();
        EXPECT_FALSE(driver->isVisible("Config"));
    }
    // The list belongs to the test and outlives the relaunches. The review button was tapped
    // twice, once on each side of its relaunch, and the sound switches add nothing.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_THAT(opened[0], testing::EndsWith("/api_v1/review.php?app_id=130"));

    // Away from this machine the review page opens over https.
    settings.appServerHost = "app.zarmenia.example";
    relaunch();
    watchBrowser();
    scene().pm->callConfig();
    driver->tap("Config.dialog.review_btn");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], "https://app.zarmenia.example/api_v1/review.php?app_id=130");
}

TEST_F(NoticesTest, BackDuringTheSettingsOpeningIsDropped) {
    // Three frames in, the dialog is still sliding. The switches already act at that time, but the
    // back button does not, and its tap is not made up for later.
    scene().pm->callConfig();
    driver->step(3);
    tap("Config.dialog.back_btn");
    settle();
    EXPECT_TRUE(driver->isVisible("Config"));
}

}  // namespace

namespace {

// Three popups are made due at once, and the map has to show them one after another. Whatever else
// could raise a popup is set aside first, so that the order seen is that of these three.
TEST_F(NoticesTest, OnChapterEightsMapThePassTheDistrictAndTheCautionComeOnePerIdleFrameInThatOrder) {
    daily().setChapter(8);
    daily().area_kaihou_flgs[2] = true;
    daily().setAreaOpenNotifyFlg(0);
    daily().isDayBreak = false;
    daily().isFlyerCheck = false;
    for (int index = 1; index <= 10; ++index) {
        // Of items 1 to 10, those with another unlockAreaNo are marked as already notified, which
        // leaves the ones for area 2 to raise the Notice.
        if (app().pro->SP_ITEM_DB[index]->unlockAreaNo != 2) manager().archives->setNotifiedNewSPItemPop(index);
    }
    // All lessons count as done except the caution, so its bit is the one still missing.
    manager().flags->setTutorialFlg(Tutorial::ALL_COMPLETE & ~Tutorial::VIEW_CAUTION_FOR_NEW_AREA);
    go(sceneClass<MapScene>);
    const struct {
        const char* popup;
        const char* close;
    } expected[] = {{"Notice", "Notice.dialog._in.ok_btn"},
                    {"AreaUnlock", "AreaUnlock.dialog._in.close_btn"},
                    {"Caution", "Caution.dialog.ok_btn"}};
    for (const auto& [popup, close] : expected) {
        SCOPED_TRACE(popup);
        // A negative result means that the wait ran out, so comparing with 0 checks that the popup
        // came at all.
        ASSERT_GE(framesUntil([&] { return driver->isVisible(popup); }), 0);
        for (const char* other : {"Notice", "AreaUnlock", "Caution"}) {
            // The string_view makes this a comparison of characters; two plain char pointers would
            // be compared by address.
            if (std::string_view(other) != popup) {
                EXPECT_FALSE(driver->isVisible(other)) << other;
            }
        }
        ASSERT_GE(framesUntil([&] { return driver->isVisible(close); }), 0);
        // The close button may be visible before the opening has ended, and a tap made then could
        // be dropped.
        driver->step(200);
        tap(close);
        ASSERT_GE(framesUntil([&] { return !driver->isVisible(popup); }), 0);
    }
    // With all three closed, 60 more frames must bring none of them back.
    driver->step(60);
    for (const char* popup : {"Notice", "AreaUnlock", "Caution"}) EXPECT_FALSE(driver->isVisible(popup)) << popup;
}

}  // namespace
