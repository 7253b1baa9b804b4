/*
 * Checks the title scene against the state of the saved game: which menu it offers, where its
 * buttons lead and what a start keeps or resets. A test sets the day's data first and then calls
 * openTitle(), which goes to the scene and lets it settle, because the menus follow the chapter at
 * that moment. Taps that leave the title set the target scene, and finishSceneChange() completes
 * the move before the new day's data is read. The last tests look at the page and popup buttons
 * and at the layout.
 */
#include "ads/LinePop.h"
#include "ads/Share.h"
#include "platform/text/TextField.h"
#include "story/RestartCheck.h"
#include "support/ExpectedImage.h"
#include "town/MapScene.h"
#include "town/TitleScene.h"
#include "town/TownGame.h"

namespace {

struct TitleTest : TownGame {
    TitleScene& title() { return scene<TitleScene>(); }
    void openTitle() {
        go(sceneClass<TitleScene>);
        settle(40);
    }
    std::string text(const std::string& path) { return dynamic_cast<rt::TextField&>(*driver->find(path)).text(); }
    /// Every text under `root` that is on show.
    static void collectTexts(const rt::DisplayObject& root, std::vector<std::string>& texts) {
        // A hidden container ends the walk here, so texts below it are left out even if their own
        // flag says visible.
        if (!root.visible()) return;
        if (const auto* field = dynamic_cast<const rt::TextField*>(&root)) texts.push_back(field->text());
        if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&root)) {
            for (const auto& child : container->children()) collectTexts(*child, texts);
        }
    }
};

TEST_F(TitleTest, TheMenusFollowTheSavedGame) {
    const struct {
        int chapter;
        bool firstGame, newGameButton;
    } cases[] = {{0, true, false}, {1, false, false}, {2, false, true}, {5, false, true}};
    for (const auto& [chapter, firstGame, newGameButton] : cases) {
        daily().setChapter(chapter);
        openTitle();
        EXPECT_EQ(driver->isVisible("TitleScene.shokai_menu"), firstGame) << chapter;
        EXPECT_EQ(driver->isVisible("TitleScene.default_menu"), !firstGame) << chapter;
        EXPECT_EQ(driver->isVisible("TitleScene.restart_btn"), newGameButton) << chapter;
        // In chapter 0 this menu is hidden, so its chapter title has nothing to match.
        if (!firstGame) {
            EXPECT_EQ(title().child("default_menu.chapter_title").currentFrame(), chapter);
        }
    }
}

TEST_F(TitleTest, AFirstGameStartsTheChapterWithoutAskingAndTheMapPlaysTheOpening) {
    daily().retryNewGame(0);
    openTitle();
    tap("TitleScene.shokai_menu");
    // The target is checked before the change has finished, which shows that the tap led straight
    // to the map with no question in between.
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
    finishSceneChange();
    EXPECT_EQ(daily().chapter(), 1);
    EXPECT_TRUE(driver->isVisible("StoryPlayer"));
}

TEST_F(TitleTest, ContinueKeepsTheSavedDayAndAfterABadEndOnlyRefuses) {
    setClock(15, 20);
    daily().setChapterDayCount(2);
    manager()._save("test");
    openTitle();
    tap("TitleScene.continue_btn");
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
    EXPECT_EQ(clockMinutes(), 15 * 60 + 20) << "the saved day goes on";
    EXPECT_EQ(daily().chapterDayCount(), 2);

    // The bad end is set on the running day, and the title is opened again so that its buttons
    // take it into account.
    daily().setEndOfGameFlg(1);
    openTitle();
    EXPECT_FALSE(title().continueButtonActivate);
    tap("TitleScene.continue_btn");
    EXPECT_TRUE(heard("EnableSound"));
    EXPECT_EQ(scenes().targetClass(), sceneClass<TitleScene>);
    tap("TitleScene.chapter_start_btn");
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>) << "a chapter start needs no confirmation then";
    finishSceneChange();
    // Starting the chapter goes back to its first day, so the count falls from 2 to 0, whereas
    // continuing above kept it.
    EXPECT_EQ(daily().chapterDayCount(), 0);
}

TEST_F(TitleTest, TheDaysPurchasesAndSalesGoOnAfterARelaunchOrALongAbsence) {
    const struct {
        const char* how;
        bool relaunch;
    } cases[] = {{"relaunched", true}, {"away for 15 minutes", false}};
    for (const auto& [how, relaunch] : cases) {
        SCOPED_TRACE(how);
        // A new chapter start clears what the case before left behind, so both cases count from
        // the same state.
        daily().startDaily(DailyData::START_CHAPTER);
        go(sceneClass<MapScene>);
        setClock(14, 50);
        // Two different amounts, so that purchases and sales mixed up on the way would show in the
        // checks below.
        daily().setTotalCost(5);
        daily().setTotalSales(10);
        manager()._save("test");
        if (relaunch) {
            launchToTitle();
            openTitle();
        } else {
            driver->deactivate();
            // 900 seconds are the 15 minutes of the case's name. On return the game changes to the
            // title by itself, so this branch does not call openTitle().
            driver->sleep(900);
            driver->activate();
            finishSceneChange();
            ASSERT_EQ(scenes().targetClass(), sceneClass<TitleScene>);
            settle(40);
        }
        tap("TitleScene.continue_btn");
        finishSceneChange();
        ASSERT_EQ(scenes().targetClass(), sceneClass<MapScene>);
        EXPECT_EQ(clockMinutes(), 14 * 60 + 50);
        EXPECT_EQ(daily().totalCost(), 5);
        EXPECT_EQ(daily().totalSales(), 10);
        // Ending the day moves its totals into the account book, where the latest single entry
        // must hold 5 and 10. Totals lost on the way back would show here too.
        app().toNextDay();
        finishSceneChange();
        EXPECT_THAT(daily().getTsuChoCostRecent(1), testing::ElementsAre(5));
        EXPECT_THAT(daily().getTsuChoSalesRecent(1), testing::ElementsAre(10));
    }
}

TEST_F(TitleTest, AChapterStartInAGameInProgressAsksFirstAndCancelGoesBack) {
    daily().setChapter(5);
    daily().setChapterDayCount(2);
    daily().setMoney(12345);
    openTitle();
    tap("TitleScene.chapter_start_btn");
    ASSERT_TRUE(driver->isVisible("TitleScene.check"));
    EXPECT_EQ(title().step, 1);
    EXPECT_EQ(text("TitleScene.check.chapter_txt"), "第5章");
    // The day count starts at 0, so a stored 2 is shown as the third day.
    EXPECT_EQ(text("TitleScene.check.time_txt"), "3日目") << "the chapter is said once";
    EXPECT_EQ(text("TitleScene.check.money_txt"), "12,345");
    driver->step(30);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "title_chapter_check"));
    tap("TitleScene.check.ng_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_FALSE(driver->isVisible("TitleScene.check"));
    EXPECT_EQ(title().step, 0);
}

TEST_F(TitleTest, ConfirmingAChapterStartTeachesAHalfDoneFirstDayAgain) {
    // The three lessons of the first day count as a set: only with all three bits is the day taken
    // as done.
    const int firstDay = Tutorial::HOW_TO_COMMAND1 | Tutorial::HOW_TO_SELL | Tutorial::HOW_TO_TAVRIN;
    // In the first case one lesson of three is learnt, so its bit is cleared and the coupon bit
    // stays. In the second the set is complete and nothing changes. The unary plus yields a plain
    // int, because both pairs in the list must have the same type.
    for (const auto& [before, after] :
         {std::pair(Tutorial::HOW_TO_COMMAND1 | Tutorial::VIEW_COUPON, +Tutorial::VIEW_COUPON),
          std::pair(firstDay | Tutorial::VIEW_COUPON, firstDay | Tutorial::VIEW_COUPON)}) {
        manager().flags->setTutorialFlg(before);
        daily().setChapter(2);
        manager()._save("test");
        openTitle();
        tap("TitleScene.chapter_start_btn");
        tap("TitleScene.check.ok_btn");
        EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
        EXPECT_EQ(manager().flags->tutorialFlg(), after) << before;
        finishSceneChange();
    }
}

TEST_F(TitleTest, ANewGameIsConfirmedThriceAndRebuildsTheTitle) {
    daily().setChapter(3);
    openTitle();
    tap("TitleScene.restart_btn");
    // The buttons belong to three successive dialogs, so their order is fixed, and the wait before
    // each tap lets the next dialog come up.
    for (const char* button : {"dialog.newgame.newgame_btn", "check.dialog.ok_btn", "check2.newgame.newgame_btn"}) {
        settle(10);
        tap(std::string("RestartCheck.") + button);
    }
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<TitleScene>);
    settle(10);
    // This menu stands for chapter 0, so seeing it shows that the saved chapter 3 is gone.
    EXPECT_TRUE(driver->isVisible("TitleScene.shokai_menu"));
}

TEST_F(TitleTest, ThePrivacyPageOpensOnlyOverHttps) {
    // One host with the plain scheme, with the secure one and with none: the address must come out
    // the same for all three.
    for (const char* host : {"http://www.zarmenia.example", "https://www.zarmenia.example", "www.zarmenia.example"}) {
        settings.privacyHost = host;
        launchToTitle();
        EXPECT_EQ(TitleScene::privacyUrl(), "https://www.zarmenia.example/app_p/privacy.html") << host;
    }
    prepare();
    std::vector<std::string> opened;
    // Replaces the device's own opening of pages: the address is noted, and the comma expression
    // then answers true as if it had worked.
    runtime->device().openURL = [&](const std::string& url) { return opened.push_back(url), true; };
    openTitle();
    // Tapped through the driver with no frame stepped afterwards, so the page must open while the
    // tap itself is handled.
    driver->tap("TitleScene.policy_btn");
    ASSERT_EQ(opened.size(), 1U) << "at once, in the handler";
    EXPECT_EQ(opened[0], "https://www.zarmenia.example/app_p/privacy.html");
}

TEST_F(TitleTest, TheFriendPopupOpensBelowTheTop) {
    openTitle();
    tap("TitleScene.lineBtn");
    ASSERT_TRUE(title().linePop);
    EXPECT_TRUE(title().linePop->isStat());
    EXPECT_EQ(title().linePop->y(), 100);
}

TEST_F(TitleTest, TheFriendButtonAndTheSharePopupNameNoApp) {
    openTitle();
    EXPECT_EQ(text("TitleScene.lineBtn.label"), "友だち");
    tap("TitleScene.lineBtn");
    driver->step(LinePop::OPENED_FRAME);
    std::vector<std::string> texts;
    collectTexts(title(), texts);
    // The share popup is built here without being shown, which is enough because the walk only
    // follows the object tree.
    const Share share;
    collectTexts(share, texts);
    // Proves that the opened popup was among the texts collected; without it the loop below could
    // pass on a popup that never appeared.
    EXPECT_THAT(texts, testing::Contains("友だち追加"));
    for (const std::string& shown : texts) {
        for (const char* app : {"LINE", "Twitter", "Facebook", "ライン", "ツイッター", "フェイスブック"}) {
            EXPECT_EQ(shown.find(app), std::string::npos) << shown;
        }
    }
}

TEST_F(TitleTest, NoButtonCoversAnotherWhateverTheMenu) {
    // One chapter for each form of the menu: first game, continue without a new game, and continue
    // with one.
    for (const int chapter : {0, 1, 3}) {
        daily().setChapter(chapter);
        openTitle();
        std::vector<std::pair<std::string, rt::Rectangle>> shown;
        for (const char* path : {"shokai_menu.start", "default_menu.continue_btn", "default_menu.chapter_start_btn",
                                 "restart_btn", "policy_btn", "lineBtn"}) {
            if (driver->isVisible(std::string("TitleScene.") + path)) {
                // Bounds are taken in the title's coordinates, since buttons from different menus
                // could not be compared in their own.
                shown.emplace_back(path, driver->find(std::string("TitleScene.") + path)->getBounds(title()));
            }
        }
        // Chapter 0 hides the default menu and the new-game button, which leaves exactly three of
        // the six paths. Fewer would mean that a button is missing and the overlap check has too
        // little to compare.
        EXPECT_GE(shown.size(), 3U) << chapter;
        for (std::size_t one = 0; one < shown.size(); ++one) {
            // Starting behind the first index compares each pair once and no button with itself;
            // five buttons make ten pairs.
            for (std::size_t other = one + 1; other < shown.size(); ++other) {
                EXPECT_FALSE(shown[one].second.intersects(shown[other].second))
                    << shown[one].first << " and " << shown[other].first << " in chapter " << chapter;
            }
        }
    }
}

}  // namespace
