/*
 * Plays the two endings of chapter 31 from the map to the card that closes them, and checks their
 * scripts, skip, pictures, saving and links. play() brings the movie up, stepUntil() and
 * tapUntil() move it on without or with taps, and tapCardOk() leaves through the card. The helpers
 * look at live objects, so the ending has to be up before player() or movie() is asked for
 * anything. The seen flag in the archives decides whether the skip is offered, so the tests that
 * need it set and save it before play().
 */
#include "platform/text/TextField.h"
#include "state/GameEvent.h"
#include "state/MyUtil.h"
#include "story/Drawn.h"
#include "story/EndingResult.h"
#include "story/EndingRetryMenu2.h"
#include "support/ExpectedImage.h"
#include "support/SavedFile.h"
#include "town/MapScene.h"
#include "town/TownGame.h"

namespace {

/// Chapter 31 on the map, where the black market's door leads to an ending.
struct EndingTest : TownGame {
    EndingTest() { toChapter31(); }
    void toChapter31() {
        daily().setChapter(31);
        // Saved before the map is entered, so that the file already holds chapter 31 when the
        // scene changes.
        manager()._save("test");
        go(sceneClass<MapScene>);
        settle();
    }
    // The cast result is dereferenced at once, so call this while an EndingResult can be found, as
    // it can after play().
    EndingResult& player() { return *dynamic_cast<EndingResult*>(driver->find("EndingResult")); }
    rt::MovieClip& movie() { return *player().movie; }
    std::string text(const std::string& path) { return dynamic_cast<rt::TextField&>(*driver->find(path)).text(); }
    /// Plays the ending up to its movie, past the line that leads into it.
    void play(int endingNo) {
        scene<MapScene>().playEnding(endingNo);
        int frame = 0;
        ASSERT_TRUE(stepUntil(
            [&] {
                // Visibility is asked first: until the ending is on the display, player() has
                // nothing to return.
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
            // The condition is tested before the tap, so once it holds no further tap can disturb
            // the state a test wants to look at. Taps fall on frames 6, 13, 20 and so on, which
            // leaves frames between them for the movie to react.
            if (holds()) return true;
            if (frame % 7 == 6) driver->tap(rt::Point{320, 600});
            driver->step();
        }
        return false;
    }
    // The card pointer is empty until the card is made, so it is tested before isStart is read.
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
    // A few frames into the first script, while its line is still being typed, so that the tap
    // below completes the line and does not pass it.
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

    // The frame alone is not enough: the line has to be typed to its end as well, or the picture
    // would catch it half written.
    ASSERT_TRUE(
        tapUntil([&] { return movie().currentFrame() >= 223 && player().writeState == EndingResult::WRITE_WAITING; }));
    EXPECT_EQ(text("EndingResult.Ending_1.kaiwa.char_name"), "案内人");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_1_script"));

    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    // Lets the card finish coming in before its text and picture are compared.
    driver->step(230);
    EXPECT_EQ(text("EndingRetryMenu2.rectan.comp_mc.per_txt"), "0%");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_1_card"));
    waitForCardOk();
    // The day starts again between the card's own save and the save of the scene that is left: what the file holds
    // then is the card's doing alone.
    auto seenOnDisk = std::make_shared<std::vector<double>>();
    // The listener holds its own share of the list and its own SavedFile, so both live as long as
    // it does, even past the end of this test's body. It notes the flag found in the file at each
    // update, in order, and the first entry is the one that counts.
    manager().addEventListener(GameEvent::UPDATE_ORDER, [seenOnDisk, file = SavedFile(settings.dataDir)] {
        seenOnDisk->push_back(file.number("archives_tavrin", "ending_play_flg"));
    });
    tap("EndingRetryMenu2.rectan.close_btn");
    EXPECT_EQ(manager().archives->ending_play_flg(), 1);
    // Without a single update the list would be empty and front() below would not be allowed.
    ASSERT_FALSE(seenOnDisk->empty());
    EXPECT_EQ(seenOnDisk->front(), 1) << "saved at once, before the day starts and the scene is left";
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
    // Waits for the gap after script 1: no line is being written, and the movie has moved on from
    // frame 62. In that gap the skip is a real skip.
    ASSERT_TRUE(
        tapUntil([&] { return player().writeState == EndingResult::WRITE_NONE && movie().currentFrame() > 62; }));
    tap("EndingResult.skip_btn");
    // The skip moves the movie to its last frame at once, but the card opens with the next step.
    EXPECT_EQ(movie().currentFrame(), movie().totalFrames());
    driver->step();
    EXPECT_TRUE(cardOpen());

    tapCardOk();
    EXPECT_EQ(manager().archives->ending_play_flg(), 1);
}

TEST_F(EndingTest, TheCardsOkStartsTheDayAgainOnTheMap) {
    // An hour other than 10, so that the 10 read after the card shows that the day was started
    // again.
    daily().setHour(17);
    const int days = daily().chapterDayCount();
    play(1);
    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    tapCardOk();
    EXPECT_EQ(daily().hour(), 10);
    // The same day is played again, so the count must neither go up nor fall back.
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
    const auto line = [&] { return text("EndingResult.Ending_2.kaiwa.kaiwa_txt"); };
    const std::string first = line();
    // The frame on which the waiting was seen counts as the first: 46 more make 47, and the step
    // after them makes the 48th, on which the line goes on.
    driver->step(46);
    EXPECT_EQ(line(), first);
    driver->step();
    EXPECT_EQ(line(), first) << "the silent line keeps the text";
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_2_script"));
    // The silent line goes on by itself as well, and the next one is typed, all without a tap.
    const std::string next = "その者は、この街のすべての本物を知る鑑定士でございます。";
    const auto typed = [&] {
        std::string shown = line();
        // The field's text can hold line breaks where the sentence is wrapped, so they are taken
        // out before it is compared with the unbroken one.
        std::erase(shown, '\n');
        return shown;
    };
    // Room for two automatic waits, the first line's successor included, and 40 frames for typing.
    // It uses stepUntil(), which does not tap, since a tap would hide a line that fails to go on
    // by itself.
    ASSERT_TRUE(stepUntil([&] { return typed() == next; }, EndingResult::AUTO_FRAMES * 2 + 40));
    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    driver->step(230);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ending_2_card"));
}

TEST_F(EndingTest, EachEndingCoversTheStreetOnEveryFrameAndShowsSomethingUpToItsFinalStop) {
    const struct { int ending, letter, finalStop; } cases[] = {{1, 353, 370}, {2, 308, 566}};
    // A tall phone's display reaches beyond the stage above and below it.
    const struct {
        const char* device;
        int width, height;
    } profiles[] = {{"desktop", 640, 1120}, {"ios", 750, 1624}};
    for (const auto& [device, width, height] : profiles) {
        SCOPED_TRACE(device);
        // A new launch is needed only when the device changes. The size has to be set before
        // launchToTitle(), so that the display is made with it.
        if (settings.device != device) {
            settings.device = device;
            settings.screenWidth = width;
            settings.screenHeight = height;
            launchToTitle();
            prepare();
        }
        for (const auto& [ending, letter, finalStop] : cases) {
            SCOPED_TRACE(ending);
            // The previous ending stopped with its card open, so each one begins again from the
            // map.
            toChapter31();
            play(ending);
            int looked = 0, lookedAtLetter = 0;
            // The step stands in the loop's head, so the `continue` below skips the look at the
            // picture but not the frame.
            for (int frame = 0; frame < 6000 && !cardOpen(); ++frame, driver->step()) {
                if (frame % 7 == 6) driver->tap(rt::Point{320, 600});
                const int shown = movie().currentFrame();
                // Looks at frames 0, 4, 8 and so on: a screenshot and a comparison of all its
                // pixels on each frame would cost far more.
                if (frame % 4 != 0) continue;
                SCOPED_TRACE(shown);
                const rt::BitmapData& screen = driver->screenshot();
                ASSERT_EQ(drawn::showingThrough(screen, player()), 0) << "the street shows through";
                // The fade to black after the final stop is the one stretch allowed to be a single colour.
                if (shown < finalStop) EXPECT_FALSE(drawn::oneFlatColour(screen));
                ++looked;
                // Adds one for each look at or past the letter's frame, since a true comparison
                // counts as 1.
                lookedAtLetter += shown >= letter;
            }
            // Tells an ending that reached its card from one that merely used up the 6000 frames.
            // The two counts after it make sure that the checks in the loop were really run, and
            // some of them during the letter.
            EXPECT_TRUE(cardOpen());
            EXPECT_GT(looked, 100);
            EXPECT_GT(lookedAtLetter, 5) << "and its letter";
        }
    }
}

TEST_F(EndingTest, TheSkipReadsWholeInItsButtonAndTheFiguresLookStaysOpaqueInTheDark) {
    manager().archives->setEndingPlayFlg(1);
    manager()._save("test");
    play(1);
    auto& skip = dynamic_cast<rt::MovieClip&>(*driver->find("EndingResult.skip_btn"));
    const auto& label = dynamic_cast<rt::TextField&>(skip.getChildAt(1));
    // The field keeps a gutter on its left and right, so the text has to fit between the two.
    EXPECT_LE(label.textWidth() + 2 * rt::TextField::GUTTER, label.width()) << label.text();
    const rt::Rectangle button = skip.globalBounds();
    EXPECT_GE(button.x, 0);
    EXPECT_LE(button.x + button.width, 640);

    // A figure in the dark is dimmed, not see-through: drawn over black and over white it looks the same.
    for (const char* figure : {"EndingYouth", "EndingGuide", "EndingGuideKey"}) {
        SCOPED_TRACE(figure);
        rt::MovieClip clip(figure);
        const auto over = [&](std::uint32_t ground, const char* look) {
            // The look is a frame label of the clip, chosen before each drawing because the same
            // clip serves all four pictures. The shift by 400 and 250 keeps parts that lie left of
            // or above the clip's origin inside the picture.
            clip.gotoAndStop(look);
            auto picture = std::make_unique<rt::BitmapData>(800, 1000, false, ground);
            picture->draw(clip, rt::Matrix::translation(400, 250));
            return picture;
        };
        const auto lit = over(0xFF000000, "default");
        const auto litOnWhite = over(0xFFFFFFFF, "default");
        const auto dark = over(0xFF000000, "dark");
        const auto darkOnWhite = over(0xFFFFFFFF, "dark");
        int figurePixels = 0, seeThrough = 0, dimmed = 0;
        // Every second pixel in both directions is enough: 400 by 500 samples in place of 800,000
        // pixels.
        for (int y = 0; y < lit->height(); y += 2) {
            for (int x = 0; x < lit->width(); x += 2) {
                // Only where the lit figure hides what lies behind it.
                if (!drawn::near(lit->getPixel32(x, y), litOnWhite->getPixel32(x, y), 0)) continue;
                ++figurePixels;
                // The dark look is put to the same test over both grounds, but may differ by 3 in
                // a channel before it counts as see-through.
                seeThrough += !drawn::near(dark->getPixel32(x, y), darkOnWhite->getPixel32(x, y), 3);
                const drawn::Rgb before = drawn::rgb(lit->getPixel32(x, y)), after = drawn::rgb(dark->getPixel32(x, y));
                dimmed += after.r + after.g + after.b < before.r + before.g + before.b;
            }
        }
        EXPECT_GT(figurePixels, 10000);
        // Allows a few stray pixels, less than one in 200: of 20,000 samples, fewer than 100 may
        // let the ground through. The minimum above keeps an empty drawing from passing.
        EXPECT_LT(seeThrough, figurePixels / 200);
        EXPECT_GT(dimmed, figurePixels / 2);
    }
}

TEST_F(EndingTest, TheOtherAppsOpenFromTheirFrameOnAndTheCardStaysOpen) {
    std::vector<std::string> opened;
    // push_back() gives no value, so the comma makes `true` the handler's answer.
    runtime->device().openURL = [&](const std::string& url) { return opened.push_back(url), true; };
    play(1);
    ASSERT_TRUE(tapUntil([&] { return cardOpen(); }));
    driver->tap("EndingRetryMenu2.rectan.window.icon_btn2");
    EXPECT_TRUE(opened.empty()) << "before its frame 210";
    driver->step(220);
    driver->tap("EndingRetryMenu2.rectan.window.icon_btn2");
    driver->tap("EndingRetryMenu2.rectan.window.icon_btn2");
    // Two taps open the link twice, so the first does not disable the icon, and the tap made too
    // early has left nothing behind.
    EXPECT_THAT(opened, testing::ElementsAre(EndingRetryMenu2::otherAppUrl(2), EndingRetryMenu2::otherAppUrl(2)));
    EXPECT_THAT(opened[0], testing::EndsWith("/api_v1/review.php?app_id=102"));
    EXPECT_TRUE(cardOpen());
}

TEST_F(EndingTest, TheOtherAppsLinksGoToTheServerByTheRuleOfTheSettingsReviewLink) {
    // A bare host gets https, and an http address is turned to https with its port kept, while the
    // loopback host stays on http. Apps 1 to 3 map to ids 101 to 103, and number 4, which is
    // beyond them, gives id 0.
    const struct {
        const char* host;
        int app;
        const char* link;
    } cases[] = {
        {"app.zarmenia.example", 1, "https://app.zarmenia.example/api_v1/review.php?app_id=101"},
        {"https://app.zarmenia.example", 2, "https://app.zarmenia.example/api_v1/review.php?app_id=102"},
        {"http://app.zarmenia.example:8443", 3, "https://app.zarmenia.example:8443/api_v1/review.php?app_id=103"},
        {"127.0.0.1:8080", 3, "http://127.0.0.1:8080/api_v1/review.php?app_id=103"},
        {"app.zarmenia.example", 4, "https://app.zarmenia.example/api_v1/review.php?app_id=0"},
    };
    for (const auto& [host, number, link] : cases) {
        EXPECT_EQ(EndingRetryMenu2::otherAppUrl(number, host), link) << host;
    }

    std::vector<std::string> opened;
    runtime->device().openURL = [&](const std::string& url) { return opened.push_back(url), true; };
    MyUtil::_review();
    ASSERT_EQ(opened.size(), 1U);
    // Cuts the link before its path, leaving scheme, host and port. Both links are built from the
    // settings in force here, so the comparison needs no fixed host.
    const auto server = [](const std::string& url) { return url.substr(0, url.find("/api_v1/")); };
    EXPECT_EQ(server(EndingRetryMenu2::otherAppUrl(1)), server(opened[0]));
}

}  // namespace
