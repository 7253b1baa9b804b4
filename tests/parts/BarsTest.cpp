/*
 * Drives the clock, header and footer inside a host scene and checks what they show and which
 * popups or scenes their buttons open. A test changes the day's data or taps a button, steps the
 * driver, and reads texts, visibility and sounds back. Several steps are often needed, because
 * popups, slides and banners take a number of frames. Clock::ALERT_FIN_FLGS and the header's mark
 * are static, which lets the tests follow them from one host to the next.
 */
#include "parts/BarsHost.h"

#include "platform/display/MovieClip.h"
#include "shell/Base_pop.h"
#include "state/ChapterMission.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/OrderMaster.h"
#include "support/ExpectedImage.h"

namespace {

using testing::HasSubstr;

rt::MovieClip& banner(Clock& clock) {
    return *clock.notice_mc();
}

/// The banner shows on its frames 2 to 73.
constexpr int BANNER_SHOWN_FRAMES = 72;

/// Runs frames until the clock's banner has played out; the frames it showed, or 0 if it never did.
int bannerFrames(BarsTest& test, int atMost = 120) {
    // The clock is looked up anew in each frame. The default of 120 frames leaves room for the 72
    // of a whole banner, so a smaller count means that part of it had already run.
    int shown = 0;
    for (int frame = 0; frame < atMost; ++frame) {
        test.driver->step();
        if (banner(test.clock()).visible()) ++shown;
    }
    return shown;
}

TEST_F(BarsTest, TheHandSweepsTheBusinessDayAndTheTimeIsPadded) {
    struct Case {
        int hour, minute;
        double rotation;
        const char* text;
    };
    // The hand covers 168 degrees in the 660 minutes from 10:00 to 21:00, so five minutes turn it
    // by 168 * 5 / 660, about 1.27 degrees, and 15:30 is the upright middle.
    for (const Case& c : {Case{10, 0, -84, "10:00"}, Case{10, 5, -84 + 168 * 5 / 660.0, "10:05"},
                          Case{15, 30, 0, "15:30"}, Case{21, 0, 84, "21:00"}}) {
        setTime(c.hour, c.minute);
        driver->step();
        EXPECT_DOUBLE_EQ(clock().clip()->child("hari").rotation(), c.rotation) << c.text;
        EXPECT_EQ(textOf("clock_mc.clock_txt"), c.text);
    }
}

TEST_F(BarsTest, EachAlertShowsOnceADayAcrossScenes) {
    setTime(19, 30);
    driver->step(2);
    ASSERT_TRUE(banner(clock()).visible());
    // The level that is showing is known at once, but it is recorded as seen in ALERT_FIN_FLGS
    // only when the banner reaches NOTICE_SEEN_FRAME. The time in the banner is what is left until
    // 21:00.
    EXPECT_EQ(clock().ALERT_FLGS, 3);
    EXPECT_EQ(textOf("clock_mc.notice_mc._in.time_txt"), "01:30:00");
    EXPECT_TRUE(heard("MAP1Sound"));
    driver->step(Clock::NOTICE_SEEN_FRAME);
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 3);

    // No event is sent, so it is the new scene's clock that finds 19:40. That is still level 3,
    // which has been seen.
    daily().setMinute(40);
    go(HOST_B);
    EXPECT_EQ(bannerFrames(*this), 0) << "level 3 was seen in the other scene";

    setTime(20, 0);
    EXPECT_EQ(bannerFrames(*this), BANNER_SHOWN_FRAMES);
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 4);
    setTime(20, 10);
    EXPECT_EQ(bannerFrames(*this), 0);
    // One minute short of the next level, so 20:10 and 20:29 both still belong to level 4.
    setTime(20, 29);
    EXPECT_EQ(bannerFrames(*this), 0);
    setTime(20, 30);
    EXPECT_EQ(bannerFrames(*this), BANNER_SHOWN_FRAMES);
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 5);
    go(HOST_A);
    EXPECT_EQ(bannerFrames(*this), 0);

    // Starting a day clears the static level, which a change of scene does not.
    daily().startDaily(DailyData::START_NEXT);
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 0) << "a new day shows them all again";
}

TEST_F(BarsTest, AClockBuiltInTheLastHalfHourShowsOnlyTheLastAlert) {
    daily().setHour(20);
    daily().setMinute(40);
    go(HOST_B);
    EXPECT_EQ(clock().ALERT_FLGS, 5) << "started while the curtain opened";
    // Part of the banner ran while go() finished the scene change, so the exact number of frames
    // is not known here.
    EXPECT_GT(bannerFrames(*this), 0);
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 5);
    // At 20:40 the levels of 19:00 and 20:00 are also past, but they are not shown afterwards one
    // by one.
    EXPECT_EQ(clock().ALERT_FLGS, 5);
    EXPECT_EQ(textOf("clock_mc.notice_mc._in.time_txt"), "00:20:00");
}

TEST_F(BarsTest, ABannerTakenDownBeforeItWasSeenShowsAgainInTheNextScene) {
    setTime(19, 0);
    // Twenty frames are enough to show the banner but not to record it as seen, which the zero in
    // ALERT_FIN_FLGS confirms below.
    driver->step(20);
    ASSERT_TRUE(banner(clock()).visible());
    clock().noticeShutdown();
    EXPECT_FALSE(banner(clock()).visible());
    setTime(20, 0);
    EXPECT_EQ(bannerFrames(*this), 0) << "the journey's clock shows no more";
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 0);

    // Back to 19:00, so that the next clock finds the same level due that was cut short.
    daily().setHour(19);
    go(HOST_B);
    EXPECT_GT(bannerFrames(*this), 0);
    EXPECT_EQ(clock().ALERT_FLGS, 3);
    EXPECT_EQ(Clock::ALERT_FIN_FLGS, 3);
}

TEST_F(BarsTest, AShiftShowsTheTimeRunningAndStopsAtTheClose) {
    setTime(20, 50);
    driver->step();
    scene().advanceTime(30, 24);
    // The shift spreads 30 minutes over 24 frames, 1.25 each: 4 frames give 20:55, and 12 would
    // give 21:05, which is held at 21:00.
    driver->step(4);
    EXPECT_EQ(textOf("clock_mc.clock_txt"), "20:55");
    driver->step(8);
    EXPECT_EQ(textOf("clock_mc.clock_txt"), "21:00") << "not 21:05";
    EXPECT_EQ(daily().minute(), 50) << "nothing is committed before the end";
    driver->step(12);
    EXPECT_FALSE(scene().isTimeShifting());
    EXPECT_EQ(textOf("clock_mc.clock_txt"), "21:00");
    // The day itself takes the new time only when the shift ends, and it gets the limited one too.
    EXPECT_EQ(daily().hour(), 21);
}

TEST_F(BarsTest, TheClockFollowsTheTimeAtOnceButTheBarsWaitForAnIdleFrame) {
    // The popup keeps the host's idle part from running, so changes made behind it show which
    // displays wait for that part.
    app().sceneController->targetScene()->pm->callConfig();
    driver->step(24);
    ASSERT_TRUE(driver->isVisible("Config"));
    const std::string money = textOf("header.money_txt");
    daily().setMoney(daily().money() + 12345);
    manager().setGem(manager().gem() + 5);
    daily().inventory->addData(std::make_shared<OBJECT_ITEM>(10, app().pro->objectDataTemplates[9]));
    setTime(13, 20);
    driver->step();
    EXPECT_EQ(textOf("clock_mc.clock_txt"), "13:20");
    EXPECT_EQ(textOf("header.money_txt"), money);
    // The footer still has the count from before the five gems were added.
    EXPECT_EQ(textOf("footer.gem_txt"), "×" + std::to_string(manager().gem() - 5));

    driver->step(20);
    // With the popup closed, idle frames run again and the bars catch up with the amounts that
    // changed meanwhile.
    tap("Config.dialog.back_btn");
    driver->step(20);
    EXPECT_EQ(textOf("header.money_txt"), MyUtil::numberFormat(daily().money()));
    EXPECT_EQ(textOf("footer.gem_txt"), "×" + std::to_string(manager().gem()));
}

TEST_F(BarsTest, DaysAndDayLimitsShowAtMost99) {
    daily().setChapterDayCount(119);
    // The chapter day was set without a change of scene, so the event tells the clock to read it
    // again.
    manager().dispatchEvent(GameEvent(GameEvent::CHANGE_CHAPTER));
    driver->step();
    EXPECT_EQ(textOf("clock_mc.day_txt"), "99");

    // A limit of more than two digits is cut in the display only. The endless chapter shows 99 as
    // well.
    daily().extendZanDays(200);
    driver->step();
    EXPECT_EQ(textOf("header.limit_mc.zan_txt"), "99");
    daily().setChapter(Pro::ENDLESS_CHAPTER);
    header().load();
    EXPECT_EQ(textOf("header.limit_mc.zan_txt"), "99");
    EXPECT_EQ(textOf("header.chapter_txt"), "No.31");
}

TEST_F(BarsTest, TheLargestAmountStaysClearOfTheDayLimit) {
    rt::MovieClip& bar = *header().clip();
    // Both edges are measured in the bar's own coordinates. The icon is pushed left as the amount
    // widens, so its left edge is the one that could run into the day limit.
    const double limitRight = bar.child("limit_mc").getBounds(bar).right();
    for (const double money : {0.0, 1234567.0, 999999999.0, 99999999999.0}) {
        daily().setMoney(money);
        driver->step();
        EXPECT_EQ(textOf("header.money_txt"), MyUtil::numberFormat(money));
        EXPECT_GT(bar.child<rt::DisplayObject>("moneyICON2").getBounds(bar).x, limitRight) << money;
    }
}

class TickerTest : public BarsTest {
protected:
    rt::TextField& copy(int n) { return *header().ticker(n); }
};

TEST_F(TickerTest, TheGoalNamesTheTargetsOrTheDarkMarket) {
    // The test edits the game's own mission record, which is why the added target is taken out
    // again as soon as load() has built the text.
    auto* mission = const_cast<ChapterMission*>(app().pro->getChapterMissionData(1));
    const ItemData& first = *mission->targets.at(0);
    header().load();
    EXPECT_EQ(copy(1).text(), first.trueName + "を探し出せ");
    EXPECT_THAT(copy(1).htmlText(), HasSubstr(Header::TICKER_NAME_COLOR));
    // The second copy carries the same text, so that one can follow the other without a gap in the
    // message.
    EXPECT_EQ(copy(2).text(), copy(1).text());

    const ItemData& second = *app().pro->catalogDataBase[2];
    mission->targets.push_back(&second);
    header().load();
    mission->targets.pop_back();
    EXPECT_EQ(copy(1).text(), first.trueName + "と" + second.trueName + "を探し出せ");

    // The endless chapter names no target, even though the mission for chapter 1 still has one.
    daily().setChapter(Pro::ENDLESS_CHAPTER);
    header().load();
    EXPECT_EQ(copy(1).text(), "闇市場に向かえ");
}

TEST_F(TickerTest, TheCopiesRunAPixelAFrameAndComeBackBehindEachOtherNeverLeftOf349) {
    auto* mission = const_cast<ChapterMission*>(app().pro->getChapterMissionData(1));
    // Kept for putting the shared record back. The checks in between do not end the test when they
    // fail, so the last line is reached.
    const std::vector<const ItemData*> kept = mission->targets;
    for (const int targets : {1, 2}) {
        SCOPED_TRACE(targets);
        mission->targets = kept;
        if (targets == 2) mission->targets.push_back(app().pro->catalogDataBase[2]);
        header().load();
        const double width = copy(1).width();
        EXPECT_EQ(copy(1).x(), 0);
        // A short text would let the second copy show too early, so it starts at TICKER_FLOOR at
        // least; a long one starts a gap behind the first.
        EXPECT_EQ(copy(2).x(), std::max(width + Header::TICKER_GAP, Header::TICKER_FLOOR));
        int reentries = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            // The first element is a filler, so that the copy's number 1 or 2 is also its index.
            const double before[] = {0, copy(1).x(), copy(2).x()};
            header().frameEnd();
            for (int n : {1, 2}) {
                // An ordinary step goes exactly one to the left. Whatever differs from that must
                // be a copy coming back, and only one whose right end had passed TICKER_OUT may do
                // so.
                if (copy(n).x() == before[n] - 1) continue;
                ++reentries;
                EXPECT_LT(before[n] - 1 + width, Header::TICKER_OUT);
                // Copy 1 moves first, so it goes behind copy 2 as copy 2 stood before this frame's step.
                const double other = n == 1 ? before[2] : copy(1).x();
                EXPECT_EQ(copy(n).x(), std::max(other + width + Header::TICKER_GAP, Header::TICKER_FLOOR));
            }
        }
        // Makes sure that the frames were enough for copies to come back, as the checks above run
        // only then.
        EXPECT_GE(reentries, 4);
    }
    mission->targets = kept;
}

TEST_F(BarsTest, TheLetterOpensAndTakesDownTheMarkOfAFoundTarget) {
    EXPECT_FALSE(driver->isVisible("header.letter_btn.clear_mark"));
    manager().dispatchEvent(GameEvent(GameEvent::FIND_CHAPTER_ITEM));
    // The flag is set within the event, while the mark on the button follows in the next frame. As
    // the flag is static, a new header shows the mark too.
    EXPECT_TRUE(Header::chapter_tassei_check_mark_visible);
    driver->step();
    EXPECT_TRUE(driver->isVisible("header.letter_btn.clear_mark"));
    go(HOST_B);
    EXPECT_TRUE(driver->isVisible("header.letter_btn.clear_mark")) << "the mark outlives the scene";

    quiet();
    tap("header.letter_btn");
    EXPECT_TRUE(heard("ClickSound"));
    // Opening the letter counts as having seen the news, so the flag and the mark go with the tap,
    // before the popup is up.
    EXPECT_FALSE(Header::chapter_tassei_check_mark_visible);
    EXPECT_FALSE(driver->isVisible("header.letter_btn.clear_mark"));
    driver->step(24);
    EXPECT_TRUE(driver->isVisible("LetterPop"));
}

TEST_F(BarsTest, TheDayLimitPutsOffTheDeadlineExceptInTheEndlessChapter) {
    quiet();
    daily().setChapter(Pro::ENDLESS_CHAPTER);
    tap("header.limit_mc");
    EXPECT_TRUE(heard("EnableSound"));
    // In the endless chapter the tap gives a sound but is not reported as handled, and so the
    // scene does not count it. In chapter 3 the same button counts and opens the popup.
    EXPECT_EQ(scene().buttonsHandled, 0);
    driver->step(24);
    EXPECT_FALSE(driver->isVisible("Postponement"));

    daily().setChapter(3);
    tap("header.limit_mc");
    EXPECT_EQ(scene().buttonsHandled, 1);
    driver->step(24);
    EXPECT_TRUE(driver->isVisible("Postponement"));
}

TEST_F(BarsTest, OnlyTheMapOffersTheQuickRetry) {
    EXPECT_FALSE(driver->isVisible("header.retry_btn"));
    go(HOST_MAP);
    tap("header.retry_btn");
    driver->step(24);
    EXPECT_TRUE(driver->isVisible("QuickRetryMenu"));
}

TEST_F(BarsTest, TheAppWallOpensInTheTapItself) {
    quiet();
    // Taps without the frame that the fixture's tap() adds, which shows that the button acts by
    // itself. The count stays 0 because play_loop does not handle it.
    driver->tap("header.jisha_btn");
    EXPECT_TRUE(heard("ClickSound")) << "before any frame";
    driver->step();
    EXPECT_EQ(scene().buttonsHandled, 0);
}

TEST_F(BarsTest, TheFooterButtonsOpenTheirPopupsUnlessSwitchedOff) {
    struct Case {
        const char* button;
        const char* popup;
        // Points to the footer's switch for that button, or is null where the button has none.
        bool Footer::*activate;
    };
    const Case cases[] = {
        {"footer.order_btn", "OrderList", &Footer::ACTIVATE_BUTTON_ORDERLIST},
        {"footer.storage_btn", "MyStorage", &Footer::ACTIVATE_BUTTON_STORAGE},
        {"footer.douga_btn", "DougaPop", nullptr},
        {"footer.config_btn", "Config", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.activate) {
            // With the switch off the tap must open nothing. It is turned on again so that the
            // same button can be tried normally.
            footer().*c.activate = false;
            tap(c.button);
            driver->step(24);
            EXPECT_FALSE(driver->isVisible(c.popup));
            footer().*c.activate = true;
        }
        quiet();
        tap(c.button);
        EXPECT_TRUE(heard("ClickSound"));
        driver->step(24);
        ASSERT_TRUE(driver->isVisible(c.popup));
        // Closes the popup before the next round, since the footer's buttons are not asked while
        // one is open.
        dynamic_cast<Base_pop&>(*driver->find(c.popup))._stop();
        driver->step();
    }
}

TEST_F(BarsTest, BackLeadsWhereTheHostSaysUnlessALessonSwitchedItOff) {
    footer().skipStartupTween();
    footer().ACTIVATE_BUTTON_BACK = false;
    tap("footer.back_btn");
    EXPECT_EQ(scenes().targetClass(), HOST_A);
    footer().ACTIVATE_BUTTON_BACK = true;
    // Replaces the map that the host sets as its default. The target changes with the tap, so the
    // scene change need not be finished for the check.
    footer().backScene = HOST_B;
    quiet();
    tap("footer.back_btn");
    EXPECT_EQ(scenes().targetClass(), HOST_B);
    EXPECT_TRUE(heard("CancelSound"));
}

TEST_F(BarsTest, TheBagFullMarkShowsFrom15Items) {
    ItemInventory& bag = *daily().inventory;
    // Stops one short of the capacity, so the mark is still off and the next item is the one that
    // brings it up.
    for (int i = 0; i < ItemInventory::MAX_CAPACITY - 1; ++i) {
        bag.addData(std::make_shared<OBJECT_ITEM>(10, app().pro->objectDataTemplates[9]));
    }
    go(HOST_B);
    rt::MovieClip& full = footer().bar()->child("full_mc");
    EXPECT_FALSE(full.visible());
    bag.addData(std::make_shared<OBJECT_ITEM>(10, app().pro->objectDataTemplates[9]));
    driver->step();
    EXPECT_TRUE(full.visible() && full.isPlaying());
    go(HOST_A);
    // The footer is fetched again, as the one held in full belongs to the scene that was left. The
    // new one shows the mark without waiting for a frame or a change in the bag.
    EXPECT_TRUE(footer().bar()->child("full_mc").visible()) << "from construction";
    bag.removeDataByObject(bag.getData(0));
    driver->step();
    EXPECT_FALSE(footer().bar()->child("full_mc").visible());
}

TEST_F(BarsTest, TheOrderMarkShowsWhileAnOrderCanBeHandedOver) {
    const OrderProperty& wanted = *app().pro->ORDER_DB->getData(2);
    daily().addClientOrder(std::make_shared<OrderData>(&wanted));
    driver->step();
    EXPECT_FALSE(driver->isVisible("footer.order_btn.clear_mark"));
    auto item = std::make_shared<OBJECT_ITEM>(10, wanted.wantObject);
    daily().inventory->addData(item);
    driver->step();
    EXPECT_FALSE(driver->isVisible("footer.order_btn.clear_mark")) << "not yet appraised";
    // Holding the wanted item is not enough; it must be appraised too. The flag is set on the item
    // itself, so the event is sent by hand to have the mark worked out again.
    item->setTavrinzumi(true);
    manager().dispatchEvent(GameEvent(GameEvent::UPDATE_APPRAISED));
    driver->step();
    EXPECT_TRUE(driver->isVisible("footer.order_btn.clear_mark"));
    daily().inventory->removeDataByObject(item);
    driver->step();
    EXPECT_FALSE(driver->isVisible("footer.order_btn.clear_mark"));
}

TEST_F(BarsTest, TheFooterSlidesInOutAndBackWithItsBackButton) {
    go(HOST_B);
    Footer& bar = footer();
    rt::MovieClip& back = bar.bar()->child("back_btn");
    // Lets the slide at the start finish, so that home is the button's resting place and not a
    // point on its way.
    driver->step(48);
    EXPECT_EQ(bar.bar()->y(), bar.DEFAULT_Y);
    const rt::Point home{back.x(), back.y()};

    bar.playStageOutTween();
    driver->step(48);
    EXPECT_EQ(bar.bar()->y(), bar.DEFAULT_Y + Footer::OUT_Y);
    EXPECT_FALSE(bar.bar()->visible());
    EXPECT_EQ(back.x(), home.x + Footer::BACK_OUT);
    // A repeated call while the footer is already out leaves it out.
    bar.playStageOutTween();
    EXPECT_TRUE(bar.isStageOut());

    bar.playStageInTween();
    // The bar is visible again at once, before it has moved, or the slide in could not be seen.
    EXPECT_TRUE(bar.bar()->visible());
    driver->step(48);
    EXPECT_EQ(bar.bar()->y(), bar.DEFAULT_Y);
    EXPECT_EQ(back.x(), home.x);
    EXPECT_EQ(back.y(), home.y);
}

TEST_F(BarsTest, TheGemCountFitsItsBadgeAndLeavesTheVideoMarkClear) {
    for (const int gems : {0, 18, 999}) {
        SCOPED_TRACE(gems);
        manager().setGem(gems);
        go(HOST_B);
        driver->step(30);
        auto& count = dynamic_cast<rt::TextField&>(*driver->find("footer.douga_btn.gem_txt"));
        EXPECT_EQ(count.text(), "×" + std::to_string(gems));
        const rt::Rectangle box = count.globalBounds();
        // The count is centred, so this leaves at least 2 free on either side, even with three
        // digits.
        EXPECT_LE(count.textWidth(), box.width - 4);
        // The count is centred in its box; its ink is what must not touch the mark.
        const rt::Rectangle ink{box.center().x - count.textWidth() / 2, box.y, count.textWidth(), box.height};
        EXPECT_FALSE(ink.intersects(driver->find("footer.douga_btn.icon")->globalBounds()));
    }
}

TEST_F(BarsTest, AScenesBarsWithABanner) {
    daily().setMoney(1234567);
    daily().setHour(19);
    // The time is set before the scene is built, so its clock raises the 19:30 banner by itself
    // and 30 frames later it is in the picture.
    daily().setMinute(30);
    go(HOST_MAP);
    driver->step(30);
    // Moves the ticker on by 120 without running the clock, so the text is in view while the
    // banner stays at its frame.
    for (int frame = 0; frame < 120; ++frame) header().frameEnd();
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "bars"));
}

}  // namespace
