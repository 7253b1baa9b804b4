/*
 * Checks the letter clip by itself, first that setChapterData fills or hides the right parts for a
 * mission, then that the drawn deadline stays inside its box. The fixture holds one Letter that is
 * not put in a scene, and the missions come from the app's own data. The layout test draws the
 * letter into a bitmap and measures pixels, as field values could not show a word touching the
 * edge.
 */
#include "media/BitmapContainer.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/ChapterMission.h"
#include "state/ItemData.h"
#include "state/Pro.h"
#include "story/Drawn.h"
#include "story/Letter.h"

namespace {

struct LetterTest : ShellTest {
    std::shared_ptr<Letter> letter = std::make_shared<Letter>();
    std::string text(const std::string& path) { return letter->child<rt::TextField>(path).text(); }
    bool shows(const char* part) { return letter->child(part).visible(); }
    const ChapterMission& mission(int chapter) { return *app().pro->getChapterMissionData(chapter); }
};

TEST_F(LetterTest, AMissionWithATargetShowsItsNumberDaysNameReadingAndPicture) {
    const ChapterMission& first = mission(1);
    // Guards the front() calls below, which need at least one target.
    ASSERT_FALSE(first.targets.empty());
    letter->setChapterData(&first);
    EXPECT_TRUE(shows("message"));
    EXPECT_TRUE(shows("single_mc"));
    EXPECT_FALSE(shows("to_area_mc"));
    EXPECT_FALSE(shows("end_mc"));
    EXPECT_EQ(text("message.no_txt"), "指令No.1");
    EXPECT_EQ(text("message.timelimit_txt"), std::to_string(first.limit));
    EXPECT_EQ(text("single_mc.name_txt"), first.targets.front()->trueName);
    EXPECT_EQ(text("single_mc.furigana_txt"), first.targets.front()->furigana);
    EXPECT_NE(letter->child<BitmapContainer>("single_mc.container").bitmapData(), nullptr);
}

TEST_F(LetterTest, TheEndlessChapterOrNoMissionShowsTheLetterWithoutATargetAndKeepsTheMissionFields) {
    const ChapterMission& endless = mission(31);
    ASSERT_TRUE(endless.targets.empty());
    // Mission 2 goes in first so that the fields hold something. After a mission without a target,
    // or nullptr, they must still read No.2 and its name: those parts are hidden, not cleared.
    letter->setChapterData(&mission(2));
    const std::string name = text("single_mc.name_txt");
    // The cast gives both entries of the braced list one type, which the range-for needs.
    for (const ChapterMission* without : {&endless, static_cast<const ChapterMission*>(nullptr)}) {
        letter->setChapterData(without);
        EXPECT_FALSE(shows("message"));
        EXPECT_FALSE(shows("single_mc"));
        EXPECT_TRUE(shows("to_area_mc"));
        EXPECT_TRUE(shows("end_mc"));
        EXPECT_EQ(text("message.no_txt"), "指令No.2");
        EXPECT_EQ(text("single_mc.name_txt"), name);
    }
}

TEST_F(LetterTest, TheDeadlineKeepsClearOfItsBoxsEdges) {
    // One digit, two digits and 99, the highest count the letter popup shows, since the width of
    // the number shifts the words around it.
    for (const int days : {3, 12, 99}) {
        SCOPED_TRACE(days);
        letter->setChapterData(&mission(1));
        letter->child<rt::TextField>("message.timelimit_txt").setText(std::to_string(days));
        rt::BitmapData picture(480, 640, false, 0xFF000000);
        // Moves the letter's origin to the middle of the 480 by 640 picture, so parts at negative
        // coordinates are drawn too.
        picture.draw(*letter, rt::Matrix::translation(240, 320));
        // The dark box at the letter's foot, and the light words in it.
        const auto box = drawn::inkBox(picture, {60, 470, 360, 100}, [](drawn::Rgb pixel) {
            return drawn::near(0xFF000000 | pixel.r << 16 | pixel.g << 8 | pixel.b, 0xFF4A2F1D, 6);
        });
        ASSERT_TRUE(box);
        // Within the box, clear of its rounded corners and its gold rule.
        const auto words = drawn::inkBox(picture, {box->x + 6, box->y + 4, box->width - 12, box->height - 8},
                                         [](drawn::Rgb pixel) { return pixel.r > 200 && pixel.g > 170; });
        ASSERT_TRUE(words);
        EXPECT_GE(words->x - box->x, 12) << "期限";
        EXPECT_GE(box->x + box->width - (words->x + words->width), 12) << "日以内";
        EXPECT_GE(words->y - box->y, 6);
        EXPECT_GE(box->y + box->height - (words->y + words->height), 6);
    }
}

}  // namespace
