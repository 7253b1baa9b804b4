#include "platform/text/TextField.h"
#include "story/EndingResult.h"
#include "story/EndingRetryMenu2.h"
#include "support/ExpectedImage.h"
#include "town/MapScene.h"
#include "town/TownGame.h"

namespace {

/// Chapter 31 on the map, where the black market's door leads to an ending.
struct EndingTest : TownGame {
    EndingTest() { toChapter31(); }
    void toChapter31() {
        daily().setChapter(31);
        manager()._save("test");
        go(sceneClass<MapScene>);
        settle();
    }
    EndingResult& player() { return *dynamic_cast<EndingResult*>(driver->find("EndingResult")); }
    rt::MovieClip& movie() { return *player().movie; }
    std::string text(const std::string& path) { return dynamic_cast<rt::TextField&>(*driver->find(path)).text(); }
    /// Plays the ending up to its movie, past the line that leads into it.
    void play(int endingNo) {
        scene<MapScene>().playEnding(endingNo);
        int frame = 0;
        ASSERT_TRUE(stepUntil(
            [&] {
                if (driver->isVisible("EndingResult") && player().isStart) return true;
                // The line before the ending goes on at a tap, once it is typed.
                if (++frame > 120 && frame % 8 == 0) driver->tap(rt::Point{320, 810});
                return false;
            },
            600));
    }
    /// Taps every few frames until the condition holds.
    bool tapUntil(const std::function<bool()>& holds, int frames = 3000) {
        for (int frame = 0; frame < frames; ++frame) {
            if (holds()) return true;
            if (frame % 7 == 6) driver->tap(rt::Point{320, 600});
            driver->step();
        }
        return false;
    }
    bool cardOpen() { return player().card && player().card->isStart; }
    void waitForCardOk() {
        ASSERT_TRUE(stepUntil([&] { return driver->isVisible("EndingRetryMenu2.rectan.close_btn"); }, 300));
    }
    void tapCardOk() {
        waitForCardOk();
        tap("EndingRetryMenu2.rectan.close_btn");
    }
};

TEST_F(EndingTest, TheFirstEndingTypesItsScriptsAtTheirFramesAndEndsOnTheCardThatMarksItSeen) {
    play(1);
    EXPECT_FALSE(driver->isVisible("EndingResult.skip_btn")) << "never seen before";
    ASSERT_TRUE(stepUntil([&] { return movie().currentFrame() == 62; }, 100));
    driver->step(3);
    EXPECT_EQ(player().writeState, EndingResult::WRITE_TYPING);
    EXPECT_EQ(text("EndingResult.Ending_1.kaiwa.char_name"), "???");
    // A tap completes the line; the taps of the next four frames are lost, the fifth goes on.
    driver->tap(rt::Point{320, 600});
    driver->step();
    EXPECT_EQ(player().writeState, EndingResult::WRITE_WAITING);
    for (int frame = 0; frame < 4; ++frame) {
        driver->tap(rt::Point{320, 600});
        driver->step();
        EXPECT_EQ(player().writeState, EndingResult::WRITE_WAITING) << frame;
    }
    driver->tap(rt::Point{320, 600});
    driver->step();
    EXPECT_EQ(player().writeState, EndingResult::WRITE_NONE) << "script 1 has one line";
    EXPECT_GT(movie().currentFrame(), 62);

    ASSERT_TRUE(
        tapUntil([&] { return movie().currentFrame() >= 223 && player().writeState == EndingResult::WRITE_WAITING; }));
    EXPECT_EQ(text("EndingResult.Ending_1.kaiwa.char_name"), "案内人");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_1_script"));

    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    driver->step(230);
    EXPECT_EQ(text("EndingRetryMenu2.rectan.comp_mc.per_txt"), "0%");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_1_card"));
    const auto lastSave = [] { return MySqlLite::getLocal("ticker_tavrin")->data.getNumber("lastTime"); };
    waitForCardOk();
    driver->sleep(60);
    const double before = lastSave();
    tapCardOk();
    EXPECT_EQ(manager().archives->ending_play_flg(), 1);
    EXPECT_GT(lastSave(), before) << "saved at once, before the scene is left";
}

TEST_F(EndingTest, ASeenEndingOffersTheSkipWhichJumpsToTheCardOnlyBetweenScripts) {
    manager().archives->setEndingPlayFlg(1);
    manager()._save("test");
    play(1);
    EXPECT_TRUE(driver->isVisible("EndingResult.skip_btn"));
    ASSERT_TRUE(stepUntil([&] { return player().writeState == EndingResult::WRITE_TYPING; }, 100));
    tap("EndingResult.skip_btn");
    EXPECT_NE(player().writeState, EndingResult::WRITE_TYPING) << "a skip in a script is a tap";
    EXPECT_FALSE(cardOpen());
    ASSERT_TRUE(
        tapUntil([&] { return player().writeState == EndingResult::WRITE_NONE && movie().currentFrame() > 62; }));
    tap("EndingResult.skip_btn");
    EXPECT_EQ(movie().currentFrame(), movie().totalFrames());
    driver->step();
    EXPECT_TRUE(cardOpen());

    tapCardOk();
    EXPECT_EQ(manager().archives->ending_play_flg(), 1);
}

TEST_F(EndingTest, TheCardsOkStartsTheDayAgainOnTheMap) {
    daily().setHour(17);
    const int days = daily().chapterDayCount();
    play(1);
    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    tapCardOk();
    EXPECT_EQ(daily().hour(), 10);
    EXPECT_EQ(daily().chapterDayCount(), days);
    EXPECT_TRUE(daily().isDayBreak);
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
}

TEST_F(EndingTest, TheSecondEndingsAutoLinesGoOnByThemselvesAndItsCardIsItsOwn) {
    play(2);
    ASSERT_TRUE(tapUntil([&] { return movie().currentFrame() >= 362; }));
    // Script 4: its first line goes on without a tap, on the 48th frame of waiting.
    ASSERT_TRUE(stepUntil([&] { return player().writeState == EndingResult::WRITE_WAITING; }, 200));
    const std::string first = text("EndingResult.Ending_2.kaiwa.kaiwa_txt");
    driver->step(46);
    EXPECT_EQ(text("EndingResult.Ending_2.kaiwa.kaiwa_txt"), first);
    driver->step();
    EXPECT_EQ(text("EndingResult.Ending_2.kaiwa.kaiwa_txt"), first) << "the silent line keeps the text";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_2_script"));
    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    driver->step(230);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_2_card"));
}

TEST_F(EndingTest, TheOtherAppsOpenFromTheirFrameOnAndTheCardStaysOpen) {
    std::vector<std::string> opened;
    runtime->device().openURL = [&](const std::string& url) { return opened.push_back(url), true; };
    play(1);
    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    driver->tap("EndingRetryMenu2.rectan.window.icon_btn2");
    EXPECT_TRUE(opened.empty()) << "before its frame 210";
    driver->step(220);
    driver->tap("EndingRetryMenu2.rectan.window.icon_btn2");
    driver->tap("EndingRetryMenu2.rectan.window.icon_btn2");
    EXPECT_THAT(opened, testing::ElementsAre(EndingRetryMenu2::otherAppUrl(2), EndingRetryMenu2::otherAppUrl(2)));
    EXPECT_THAT(opened[0], testing::EndsWith("/api_v1/review.php?app_id=102"));
    EXPECT_TRUE(cardOpen());
}

}  // namespace
