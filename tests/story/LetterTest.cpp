#include "media/BitmapContainer.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/ChapterMission.h"
#include "state/ItemData.h"
#include "state/Pro.h"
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
    letter->setChapterData(&mission(2));
    const std::string name = text("single_mc.name_txt");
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

}  // namespace
