/*
 * Plays a chapter that has run out of days, from the bad-end movie over the card to the retry
 * menu, and then the other ways to begin again: the quick retry from the map's header and the new
 * game from the title. The fixture brings the daily data to a bad end and saves it; the map scene
 * built afterwards starts the movie by itself. Taps lead from there to the card and the menu, so
 * the helpers build on each other in that order. Many checks relaunch or read the stores directly,
 * because a retry must be saved before its scene is left.
 */
#include "platform/text/TextField.h"
#include "shell/Registry.h"
#include "state/MyUtil.h"
#include "story/BadEndPlayer.h"
#include "story/BadEndRectangle.h"
#include "story/Drawn.h"
#include "story/QuickRetryMenu.h"
#include "story/RestartCheck.h"
#include "story/RetryMenu.h"
#include "support/ExpectedImage.h"
#include "town/MapScene.h"
#include "town/TitleScene.h"
#include "town/TownGame.h"

namespace {

/// A chapter whose days have run out, and the ways to start it, or the game, again.
struct RetryTest : TownGame {
    /// The last day of chapter 2 has ended: the next start is a bad end.
    void runOutOfDays() {
        // Sets the count to one day before the limit, so that ending this day uses up the last one
        // and the next start finds the chapter over. The save lets a relaunch meet the same bad
        // end.
        daily().setChapterDayCount(daily().time_limit() - 1);
        daily().dayEndShori();
        daily().startDaily(DailyData::START_NEXT);
        manager()._save("test");
    }
    std::string text(const std::string& path) { return dynamic_cast<rt::TextField&>(*driver->find(path)).text(); }
    MapScene& map() { return scene<MapScene>(); }
    // Reaches through badendPlayer, so it may be called only while the map scene is showing a bad
    // end.
    BadEndRectangle& card() { return *map().badendPlayer->card; }
    /// Taps through the bad-end movie until the card opens.
    bool playMovie() {
        // The movie stops at places and waits for the player, so a tap is sent on frames 7, 15, 23
        // and so on. The card is looked at first, which ends the loop before another tap can fall
        // on it. A card that is already open returns true at once.
        for (int frame = 0; frame < 1500; ++frame, driver->step()) {
            if (card().isStart) return true;
            if (frame % 8 == 7) driver->tap(rt::Point{320, 600});
        }
        return false;
    }
    /// Plays the movie and the card in until its OK shows.
    void cardToOk() {
        // An ASSERT here leaves this helper only, not the test that called it.
        ASSERT_TRUE(playMovie());
        ASSERT_TRUE(stepUntil([&] { return driver->isVisible("BadEndRectangle.dialog.close_btn"); }, 400));
    }
    void openRetryMenu() {
        cardToOk();
        tap("BadEndRectangle.dialog.close_btn");
        driver->step(10);
    }
    int savedInt(const std::string& store, const std::string& key) {
        // Reads the named store and not the manager's getters, so a test can tell what a tap has
        // written before the scene changes.
        return MySqlLite::getLocal(store)->data.getInt(key);
    }
    /// Reads the save as the next start would.
    void relaunch() { launchToTitle(); }
};

TEST_F(RetryTest, ABadEndShowsTheCardWithATipAndItsOkOnlyOnceItHasPlayedIn) {
    runOutOfDays();
    ASSERT_TRUE(daily().isBadEnd);
    go(sceneClass<MapScene>);
    ASSERT_TRUE(map().badendPlayer);
    EXPECT_TRUE(driver->isVisible("BadEndPlayer.BadEnd_1")) << "the movie plays first";
    ASSERT_TRUE(playMovie());
    EXPECT_FALSE(driver->isVisible("BadEndPlayer.BadEnd_1"));
    EXPECT_EQ(text("BadEndRectangle.dialog.title_mc.in_txt"), "第1章　期限切れ");
    // The tip is drawn at random, so only its range can be checked here; how evenly the tips come
    // up has its own test.
    EXPECT_GE(card().tipNo, 1);
    EXPECT_LE(card().tipNo, 3);
    EXPECT_FALSE(driver->isVisible("BadEndRectangle.dialog.close_btn"));
    driver->tap(rt::Point{320, 990});
    driver->step();
    cardToOk();
    // The wait ended on the first frame that showed the OK, so the dialog must stand exactly on
    // OK_FRAME.
    EXPECT_EQ(dynamic_cast<rt::MovieClip&>(*driver->find("BadEndRectangle.dialog")).currentFrame(),
              BadEndRectangle::OK_FRAME);
    EXPECT_FALSE(card().retryMenu) << "a tap before the OK showed did nothing";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "bad_end_card"));
    tap("BadEndRectangle.dialog.close_btn");
    ASSERT_TRUE(card().retryMenu);
    EXPECT_TRUE(card().retryMenu->isStart);
}

// Looks at the running movie on every fifth frame for two faults: a screen of a single colour, and
// the map showing through the player. Taps come every eighth frame, as in playMovie, so that the
// stops are passed.
TEST_F(RetryTest, TheBadEndsMovieIsSeenOnEveryFrameFromTheRoomToTheNotice) {
    runOutOfDays();
    go(sceneClass<MapScene>);
    BadEndPlayer& player = *map().badendPlayer;
    auto& movie = dynamic_cast<rt::MovieClip&>(*driver->find("BadEndPlayer.BadEnd_1"));
    int looked = 0;
    for (int frame = 0; frame < 1500 && !card().isStart; ++frame, driver->step()) {
        if (frame % 8 == 7) driver->tap(rt::Point{320, 600});
        if (frame % 5 != 0) continue;
        SCOPED_TRACE(movie.currentFrame());
        const rt::BitmapData& shown = driver->screenshot();
        ASSERT_FALSE(drawn::oneFlatColour(shown));
        ASSERT_EQ(drawn::showingThrough(shown, player), 0) << "the map shows through";
        // The movie's own picture is what the player sees, nothing laid over it.
        ASSERT_LT(drawn::showingThrough(shown, movie), 0.001);
        ++looked;
    }
    // Guards against a movie that ends early and passes with hardly a frame looked at. More than
    // 60 looks at every fifth frame means that it ran for at least 300 frames.
    EXPECT_GT(looked, 60);
    EXPECT_TRUE(card().isStart);
}

TEST_F(RetryTest, TheBadEndsKnockAndNoticeLookAsTheyShould) {
    runOutOfDays();
    go(sceneClass<MapScene>);
    auto& movie = dynamic_cast<rt::MovieClip&>(*driver->find("BadEndPlayer.BadEnd_1"));
    // Frames 163 and 353 are stops of the movie. The second round goes on from where the first one
    // ended, so the stops must be listed in rising order.
    for (const auto& [stop, image] : {std::pair{163, "bad_end_knock"}, {353, "bad_end_notice"}}) {
        // Tapped on through the stops before this one.
        ASSERT_TRUE(stepUntil(
            [&, stop = stop] {
                // Compared before the tap, because a tap at the wanted stop would send the movie
                // on before its picture is taken.
                if (movie.currentFrame() == stop) return true;
                if (!movie.isPlaying()) driver->tap(rt::Point{320, 600});
                return false;
            },
            600));
        driver->step(12);
        EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), image));
    }
}

TEST_F(RetryTest, TheThreeTipsComeUpAlike) {
    // Entry 0 stays unused so that the tip number is the index. A number above 3 makes at() throw.
    std::array<int, 4> drawn{};
    BadEndRectangle card;
    // Even chances give about 100 of each tip in 300 draws. The floor of 60 lies nearly five
    // standard deviations below that, so chance alone will hardly ever fail the test.
    for (int i = 0; i < 300; ++i) {
        card.setup();
        card._start();
        ++drawn.at(card.tipNo);
        card._stop();
    }
    for (int tip = 1; tip <= 3; ++tip) EXPECT_GT(drawn[tip], 60) << tip;
}

TEST_F(RetryTest, ARetryCountsItselfGivesTwoCouponsAndSavesAtOnce) {
    go(sceneClass<MapScene>);
    // Read before the chapter runs out, so the menu is compared with what the player owned
    // beforehand: the first text shows that number and the second the same number plus two.
    const int coupons = manager().coupon();
    runOutOfDays();
    go(sceneClass<MapScene>);
    openRetryMenu();
    EXPECT_EQ(text("RetryMenu.dialog.box.coupon_txt1"), std::to_string(coupons) + "枚");
    EXPECT_EQ(text("RetryMenu.dialog.box.coupon_txt2"), std::to_string(coupons + 2) + "枚");
    EXPECT_FALSE(driver->isVisible("RetryMenu.dialog.to_title_mc")) << "chapter 1, never cleared: no way to the title";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "retry_menu"));

    tap("RetryMenu.dialog.box.retry_btn");
    // Saved before the scene is left.
    EXPECT_EQ(savedInt("archives_tavrin", "retryCnt"), 1);
    EXPECT_EQ(savedInt("daily_tavrin", "coupon"), coupons + 2);
    EXPECT_EQ(savedInt("daily_tavrin", "end_of_game_flg"), 0);
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
    EXPECT_FALSE(map().badendPlayer) << "the retried chapter opens on its first day";
    relaunch();
    EXPECT_EQ(manager().archives->retryCnt(), 1);
    EXPECT_EQ(daily().chapterDayCount(), 0);
    EXPECT_EQ(manager().coupon(), coupons + 2);
}

TEST_F(RetryTest, AfterARelaunchTheMenuShowsTheOwnedToolsAndTheRetrysCouponsOutliveAQuickRetry) {
    manager().archives->setClearChapterRecord(5);
    daily().checkCommandUnlock();
    // A copy, so the tools owned now can still be compared after the relaunch has replaced the
    // daily data.
    const auto tools = daily().command_kaihou_flags;
    // More than one flag must be set, or the loop below could pass without a single icon to show.
    ASSERT_GT(std::ranges::count(tools, true), 1);
    const int coupons = manager().coupon();
    runOutOfDays();
    relaunch();
    // The relaunch ends at the title, so the saved day has to be continued before the bad end is
    // known again.
    daily().startDaily(DailyData::START_CONTINUE);
    ASSERT_TRUE(daily().isBadEnd);
    go(sceneClass<MapScene>);
    openRetryMenu();
    for (int tool = 2; tool <= Pro::COMMAND_COUNT; ++tool) {
        EXPECT_EQ(driver->isVisible("RetryMenu.dialog.box.command" + std::to_string(tool)), tools[tool]) << tool;
    }

    tap("RetryMenu.dialog.box.retry_btn");
    relaunch();
    EXPECT_EQ(manager().coupon(), coupons + 2);
    // The coupons must be in the chapter's saved start as well as in the current value. If only
    // the current value had grown by two, this start would bring back the old number.
    daily().startDaily(DailyData::START_CHAPTER);
    EXPECT_EQ(manager().coupon(), coupons + 2) << "the quick retry goes back to a start that has them";
}

TEST_F(RetryTest, TheOwnedToolsStandAsOneRowAcrossTheMiddleOfThePanel) {
    runOutOfDays();
    go(sceneClass<MapScene>);
    openRetryMenu();
    driver->step(10);
    RetryMenu& menu = *card().retryMenu;
    // The retry button's centre serves as the middle of the panel, so the test needs no fixed
    // coordinate.
    const double middle = driver->find("RetryMenu.dialog.box.retry_btn")->globalBounds().center().x;
    // A single tool, two with a gap in their numbers, an odd row and the full row. Tools that are
    // not owned must leave no empty place.
    const std::vector<std::vector<int>> owned = {{4}, {2, 6}, {3, 4, 5}, {2, 3, 4, 5, 6}};
    for (const std::vector<int>& tools : owned) {
        SCOPED_TRACE(::testing::PrintToString(tools));
        // Each round begins with tool 1 alone, which has no icon in this check, and then adds its
        // own tools.
        daily().command_kaihou_flags = {false, true};
        for (const int tool : tools) daily().command_kaihou_flags[tool] = true;
        // The menu is already open, so it is set up again by hand to take in the changed flags.
        menu.setup();
        driver->step();
        std::vector<double> centres;
        for (int tool = 2; tool <= Pro::COMMAND_COUNT; ++tool) {
            const std::string icon = "RetryMenu.dialog.box.command" + std::to_string(tool);
            if (driver->isVisible(icon)) centres.push_back(driver->find(icon)->globalBounds().center().x);
        }
        ASSERT_EQ(centres.size(), tools.size());
        // The first and last centres must lie equally far from the middle. With one tool both are
        // the same icon, which must then stand in the middle itself.
        EXPECT_NEAR((centres.front() + centres.back()) / 2, middle, 0.5);
        // The first gap is the measure for the later ones, so the comparison begins at the third
        // icon and rows of one or two have nothing to compare.
        for (std::size_t at = 2; at < centres.size(); ++at)
            EXPECT_NEAR(centres[at] - centres[at - 1], centres[1] - centres[0], 0.5) << "evenly spaced";
    }
}

TEST_F(RetryTest, AMapBuiltAgainDuringABadEndStartsItAgain) {
    runOutOfDays();
    go(sceneClass<MapScene>);
    EXPECT_TRUE(map().badendPlayer->isStart);
    // Builds the map a second time without finishing the movie. Showing the bad end once must not
    // use it up, and the new player has to run through to its card.
    go(sceneClass<MapScene>);
    EXPECT_TRUE(map().badendPlayer && map().badendPlayer->isStart) << "the bad end is still pending";
    EXPECT_TRUE(playMovie());
}

TEST_F(RetryTest, TheMenuLeadsToTheTitleOnceAChapterWasCleared) {
    // Going on to the next chapter counts the first as cleared, which is what makes the menu offer
    // the title.
    app().toNextChapter();
    finishSceneChange();
    runOutOfDays();
    go(sceneClass<MapScene>);
    openRetryMenu();
    ASSERT_TRUE(driver->isVisible("RetryMenu.dialog.to_title_mc"));
    // Its way to the title lies where the card's closing line and OK were: nothing of the card shows beneath.
    EXPECT_EQ(drawn::showingThrough(driver->screenshot(), *card().retryMenu), 0);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "retry_menu_to_title"));
    tap("RetryMenu.dialog.to_title_mc.title_btn");
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<TitleScene>);
    // Leaving for the title is not a retry, so the count stays at 0.
    EXPECT_EQ(manager().archives->retryCnt(), 0);
}

TEST_F(RetryTest, TheQuickRetryReloadsTheChaptersStartAndNeverReplaysTheOpening) {
    go(sceneClass<MapScene>);
    const double money = daily().money();
    // Money and hour are moved away from the chapter's start, so that a reload can be told from a
    // dialog that merely closed. "No" must keep the extra 500, and "yes" must bring back the old
    // sum and hour 10.
    daily().setMoney(money + 500);
    daily().setHour(15);
    settle();
    tap("MapScene.bars.header.retry_btn");
    settle(20);
    EXPECT_EQ(text("QuickRetryMenu.dialog.chapter_txt"), "第1章を最初からやり直しますか？");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "quick_retry"));
    tap("QuickRetryMenu.dialog.no_btn");
    EXPECT_FALSE(driver->isVisible("QuickRetryMenu"));
    EXPECT_EQ(daily().money(), money + 500);

    tap("MapScene.bars.header.retry_btn");
    settle(20);
    tap("QuickRetryMenu.dialog.yes_btn");
    // The reload happens on the tap, before the scene change has finished.
    EXPECT_EQ(daily().money(), money);
    EXPECT_EQ(daily().hour(), 10);
    // The opening counts as seen after the reload, so the map built next has no story player.
    EXPECT_EQ(daily().op_flg(), 1);
    finishSceneChange();
    EXPECT_FALSE(map().storyPlayer) << "no opening";
}

TEST_F(RetryTest, ANewGameIsAskedThreeTimesAndKeepsTheArchivesAndFlags) {
    // Gives the game something to lose and something to keep: chapter 2 is in progress, while the
    // cleared chapter and the ending flag belong to the archives.
    app().toNextChapter();
    finishSceneChange();
    manager().archives->setEndingPlayFlg(1);
    manager()._save("test");
    const int gems = manager().gem();
    go(sceneClass<TitleScene>);
    settle(40);
    tap("TitleScene.restart_btn");
    settle(12);
    EXPECT_EQ(text("RestartCheck.dialog.newgame.time_txt"), "第2章　1日目の進行が消えます");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "new_game_1"));
    // Cancel on the third dialog leaves the game as it was.
    tap("RestartCheck.dialog.newgame.newgame_btn");
    settle(12);
    tap("RestartCheck.check.dialog.ok_btn");
    settle(12);
    tap("RestartCheck.check2.newgame.close_btn");
    EXPECT_FALSE(driver->isVisible("RestartCheck"));
    EXPECT_EQ(daily().chapter(), 2);

    tap("TitleScene.restart_btn");
    driver->step(2);
    // Tapped as a point on the stage only two frames after opening. The step must still be 1, so
    // the early tap has not led on to the second question.
    driver->tap(rt::Point{444, 810});
    driver->step();
    EXPECT_EQ(scene<TitleScene>().restart_pop->step, 1) << "a tap while the dialog plays in is dropped";
    settle(12);
    tap("RestartCheck.dialog.newgame.newgame_btn");
    settle(12);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "new_game_2"));
    tap("RestartCheck.check.dialog.ok_btn");
    settle(12);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "new_game_3"));
    tap("RestartCheck.check2.newgame.newgame_btn");
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<TitleScene>);
    // The new game is read back from the save. Chapter and backup chapter are both 0, so no retry
    // can return to the old game, while gems, the highest cleared chapter and the ending flag
    // remain.
    relaunch();
    EXPECT_EQ(daily().chapter(), 0);
    EXPECT_EQ(daily().backupChapter(), 0);
    EXPECT_EQ(manager().gem(), gems);
    EXPECT_EQ(manager().archives->maxRecordChapter(), 1);
    EXPECT_EQ(manager().archives->ending_play_flg(), 1);
}

TEST_F(RetryTest, ANewGameAfterABadEndSaysThatTheChapterCanNoLongerBeRetried) {
    app().toNextChapter();
    finishSceneChange();
    // Only the flag is set here and no days run out, which is enough for the first dialog to
    // change its text from lost progress to a chapter that can no longer be retried.
    daily().setEndOfGameFlg(1);
    manager()._save("test");
    go(sceneClass<TitleScene>);
    settle(40);
    tap("TitleScene.restart_btn");
    settle(12);
    EXPECT_EQ(text("RestartCheck.dialog.newgame.time_txt"), "期限切れの第2章は、やり直せなくなります");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "new_game_after_bad_end"));
}

}  // namespace
