/*
 * Checks what the day-break popup shows, and when it plays its sounds and closes. The fixture sets
 * the popup up from the current daily data, hooks its play loop to the scene's frame callback and
 * then calls it, so that stepping the driver moves the animation. Tests therefore set the chapter
 * and day before they open the popup, then read its clips by path or measure screenshots.
 */
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/Pro.h"
#include "story/DayBreak.h"
#include "story/Drawn.h"
#include "support/ExpectedImage.h"

namespace {

struct DayBreakTest : ShellTest {
    std::shared_ptr<DayBreak> daybreak;

    // The chapter is read here, once, so a change to the daily data after this call does not reach
    // the mission data handed to setup(). The frame callback goes through the `daybreak` pointer,
    // which therefore has to be filled while frames run.
    DayBreak& open() {
        scene().ensurePop(daybreak).setup(*app().pro->getChapterMissionData(daily().chapter()));
        scene().eachFrame = [this] { daybreak->play_loop(); };
        scene().callPop(*daybreak);
        return *daybreak;
    }
    rt::MovieClip& animation() { return daybreak->child("animation"); }
    std::string letterDays() { return daybreak->child<rt::TextField>("animation.letter.message.timelimit_txt").text(); }
    int caption() { return daybreak->child("animation.telop.chapter_mc").currentFrame(); }
    /// Steps until the animation stands at `frame`.
    void playTo(int frame) {
        // A negative count means the frame was not reached. The assertion ends this helper but not
        // the test that called it.
        ASSERT_GE(framesUntil([&] { return animation().currentFrame() == frame; }), 0);
    }
};

TEST_F(DayBreakTest, TheCaptionCountsTheDayUpTo99AndTheLetterShowsTheWholeLimit) {
    const int limit = daily().time_limit();
    // The caption is the stored count plus one, held at 99: 98 gives 99, and so does 150. The
    // letter adds the extension to the limit and stops at 99 as well, as the row extended by 200
    // shows.
    const struct {
        int dayCount, extended, day;
        std::string letter;
    } cases[] = {
        {2, 0, 3, std::to_string(limit)},
        {2, 1, 3, std::to_string(limit + 1)},
        {98, 0, 99, std::to_string(limit)},
        {99, 0, 99, std::to_string(limit)},
        {150, 200, 99, "99"},
    };
    for (const auto& [dayCount, extended, day, letter] : cases) {
        SCOPED_TRACE(dayCount);
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setChapterDayCount(dayCount);
        daily().extendZanDays(extended);
        // With the pointer empty, ensurePop() has to supply a popup again, so nothing drawn for
        // the previous case is measured in this one.
        daybreak.reset();
        open();
        EXPECT_EQ(caption(), day);
        EXPECT_EQ(letterDays(), letter);
    }
}

TEST_F(DayBreakTest, TheDayAndItsUnitStandTogetherInTheMiddleOfTheRibbon) {
    for (const int day : {1, 9, 10, 23, 99}) {
        SCOPED_TRACE(day);
        daily().startDaily(DailyData::START_CHAPTER);
        daily().setChapterDayCount(day - 1);
        daybreak.reset();
        open();
        // One frame short of the last, because the popup closes on the last and the ribbon could
        // no longer be measured.
        playTo(DayBreak::LAST_FRAME - 1);
        const rt::Rectangle ribbon = daybreak->child("animation.telop").globalBounds();
        // The caption's light letters, between the ribbon's two gold rules.
        const auto caption =
            drawn::inkBox(driver->screenshot(), {ribbon.x + 40, ribbon.y + 30, ribbon.width - 80, ribbon.height - 60},
                          [](drawn::Rgb pixel) { return pixel.r > 180 && pixel.g > 150; });
        ASSERT_TRUE(caption);
        EXPECT_NEAR(caption->x + caption->width / 2, ribbon.x + ribbon.width / 2, 4);
    }
}

TEST_F(DayBreakTest, TheEndlessChapterShowsTheLetterWithoutATarget) {
    daily().setChapter(Pro::ENDLESS_CHAPTER);
    open();
    EXPECT_FALSE(daybreak->child("animation.letter.single_mc").visible());
    EXPECT_TRUE(daybreak->child("animation.letter.to_area_mc").visible());
}

TEST_F(DayBreakTest, ItPlaysItsSoundsAndSignboardAtTheirFramesAndClosesAtTheLast) {
    open();
    EXPECT_TRUE(daybreak->isStart);
    playTo(DayBreak::LANDING_FRAME);
    EXPECT_TRUE(heard("E2Sound"));
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "day_break_17"));
    EXPECT_EQ(daybreak->child("animation.shutter.kanban").currentFrame(), 1);
    playTo(DayBreak::OPENING_FRAME);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "day_break_123"));
    driver->step();
    EXPECT_GT(daybreak->child("animation.shutter.kanban").currentFrame(), 1) << "the signboard turns";
    // The last picture: the popup closes on the frame that reaches 161.
    playTo(DayBreak::LAST_FRAME - 1);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "day_break_161"));
    driver->step();
    EXPECT_EQ(animation().currentFrame(), DayBreak::LAST_FRAME);
    EXPECT_FALSE(daybreak->isStart);
    EXPECT_TRUE(daybreak->isEnd);
}

}  // namespace
