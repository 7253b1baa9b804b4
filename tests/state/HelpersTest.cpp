/*
 * Checks the small helpers for numbers, texts, sharing and display objects. The number and text
 * tests call pure functions, while the fixture's tests can launch a headless game, which the share
 * tests do after setting the server's host. Sharing is observed by replacing the device's
 * clipboard and URL hooks with ones that record their argument.
 */
#include <gmock/gmock.h>

#include <set>

#include "platform/asset/AssetLibrary.h"
#include "platform/device/Device.h"
#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "state/Utility.h"
#include "support/Boxes.h"
#include "support/HeadlessGame.h"

namespace {

using testing::ElementsAre;

TEST(NumbersTest, ThousandsAreSeparated) {
    // The minus sign is not a digit to be grouped: -100 stays as it is and does not become
    // "-,100".
    const std::pair<double, const char*> cases[] = {{0, "0"},       {999, "999"},      {1000, "1,000"},
                                                    {-100, "-100"}, {-1000, "-1,000"}, {99999999999, "99,999,999,999"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(MyUtil::numberFormat(number), text);
}

TEST(NumbersTest, DecimalsAreFlooredButNeverLoseAWholeHundredth) {
    // Flooring goes towards minus infinity, so -0.001 gives -0.01. In binary, 1.15 times 100 falls
    // just short of 115, and a bare floor would show 1.14.
    const std::pair<double, const char*> cases[] = {{0, "0.00"},       {1.5, "1.50"},  {2.349, "2.34"},
                                                    {-0.001, "-0.01"}, {1.15, "1.15"}, {0.29, "0.29"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(Utility::numberFormatter(number, 2, true), text);
    EXPECT_EQ(Utility::numberFormatter(3, 2), "3");
}

TEST(NumbersTest, RandomChoicesCoverTheirWholeRange) {
    // A fixed seed makes the 200 draws repeatable, so the test cannot fail by chance. Three
    // indices have six orders, and all must turn up.
    MyUtil::seedRandom(1);
    std::set<int> throws;
    std::set<std::vector<int>> orders;
    for (int draw = 0; draw < 200; ++draw) {
        throws.insert(MyUtil::xGetRandom(1, 6));
        orders.insert(Utility::shuffle(Utility::createIndexArray(3)));
    }
    EXPECT_THAT(throws, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(orders.size(), 6U);
    // A range whose end lies below its start gives the start.
    EXPECT_EQ(MyUtil::xGetRandom(4, 3), 4);
}

TEST(TextsTest, TimesDigitsAndBlanks) {
    EXPECT_THAT(MyUtil::secToArray(-5), ElementsAre("00", "00", "00"));
    // 360,059 seconds are 100 hours and 59 seconds; hours are neither wrapped nor cut to two
    // digits.
    EXPECT_THAT(MyUtil::secToArray(360059), ElementsAre("100", "00", "59"));
    EXPECT_EQ(MyUtil::Han2Zen("第09章-a５"), "第０９章-a５");
    // Only spaces and line breaks are cut from the ends. The tab and the full-width space stay,
    // and the tab also shields what follows it.
    EXPECT_EQ(MyUtil::trim(" \n\t宝 物　\r\n"), "\t宝 物　");
    EXPECT_EQ(MyUtil::trim(" \r\n"), "");
}

struct HelpersTest : testing::Test, HeadlessGame {};

TEST_F(HelpersTest, TheShareTextAndTheReviewPageLeadToTheAppServer) {
    settings.appServerHost = "127.0.0.1:2";
    launch();
    std::vector<std::string> sent;
    runtime->device().setClipboard = [&](const std::string& text) { sent.push_back(text); };
    runtime->device().openURL = [&](const std::string& url) { return sent.push_back(url), false; };

    rt::TextField field;
    // The empty text must leave no blank line between the title and the link.
    for (const char* text : {"宝を見つけた", ""}) {
        MyUtil::setShare(field, text);
        MyUtil::copyShare(field);
    }
    MyUtil::_review();
    EXPECT_THAT(sent, ElementsAre("ザルメニア\n宝を見つけた\nアプリ→http://127.0.0.1:2/zm-tavrin\n",
                                  "ザルメニア\nアプリ→http://127.0.0.1:2/zm-tavrin\n",
                                  "http://127.0.0.1:2/api_v1/review.php?app_id=130"));
}

TEST_F(HelpersTest, TheShareTextsLinkBreaksOnlyWhereItIsLongerThanALine) {
    settings.appServerHost = "127.0.0.1:2";
    launch();
    const std::string link = "http://127.0.0.1:2/zm-tavrin";
    const auto shown = [](const rt::TextField& field) {
        std::vector<std::string> lines = field.lineTexts();
        for (std::string& line : lines) {
            // Takes out the zero-width spaces, three bytes each in UTF-8, which would otherwise
            // keep the link from being found in a line.
            for (std::size_t at; (at = line.find("\u200B")) != std::string::npos;) line.erase(at, 3);
        }
        return lines;
    };
    rt::TextField alone({.size = 22});
    alone.setText(link);
    // Measured in a field without a set width, so the cases below follow the font and not a fixed
    // number of pixels.
    const double linkWidth = alone.textWidth();

    // The link must stay whole as soon as a line can hold it, even with only 12 to spare, and may
    // break only where the field is narrower than the link.
    const struct {
        double width;
        bool whole;
    } cases[] = {{linkWidth * 2, true},  {linkWidth + 60, true},   {linkWidth + 20, true},
                 {linkWidth + 12, true}, {linkWidth * 0.7, false}, {linkWidth * 0.4, false}};
    for (const auto& [width, whole] : cases) {
        SCOPED_TRACE(width);
        rt::TextField field({.size = 22}, width, 400);
        field.setWordWrap(true);
        MyUtil::setShare(field, "宝を見つけた");
        const std::vector<std::string> lines = shown(field);
        std::string joined;
        for (const std::string& line : lines) joined += line;
        EXPECT_THAT(joined, testing::HasSubstr("アプリ→" + link)) << "nothing of it is lost";
        const bool onOneLine =
            std::ranges::any_of(lines, [&](const std::string& line) { return line.find(link) != std::string::npos; });
        EXPECT_EQ(onOneLine, whole);
    }
}

TEST_F(HelpersTest, StoppingReachesThroughPlainContainersButSteppingDoesNot) {
    runtime->assets().defineClip("Spin", R"({"frames": 5})");
    rt::MovieClip root("Spin");
    auto& direct = root.addNew<rt::MovieClip>("Spin");
    auto& wrapped = root.addNew<rt::Sprite>().addNew<rt::MovieClip>("Spin");
    // Steps direct child clips only: the clip inside the plain sprite stays on frame 1, although
    // stopping reaches it below.
    Utility::gotoNextAll(root);
    EXPECT_EQ(std::pair(direct.currentFrame(), wrapped.currentFrame()), std::pair(2, 1));
    Utility::stopAllClips(root);
    EXPECT_FALSE(wrapped.isPlaying());
}

TEST_F(HelpersTest, RestackingPutsTheLowestOnScreenInFront) {
    rt::Sprite desk;
    addBox(desk, "cloth", {});
    const std::vector<rt::DisplayObject*> coins = {&addBox(desk, "low", {0, 30}), &addBox(desk, "high", {0, 10}),
                                                   &addBox(desk, "middle", {0, 20})};
    addBox(desk, "lamp", {});
    Utility::sortYEX(coins, desk);
    // A larger y is nearer the front, so the coins end as 10, 20, 30. They share out the places
    // they already had, and cloth and lamp keep theirs.
    EXPECT_EQ(childNames(desk), "cloth high middle low lamp");
}

}  // namespace
