/*
 * Compares the lines that the program composes itself with those of Pango, which serves as the
 * reference. One test goes through the formats of the game's clips with many texts of figures and
 * signs and compares the layout; another draws both ways and compares pixels, sizes and ink. The
 * rest check which texts are left to Pango, and that what is kept stays within bounds and can be
 * given back. A global switch chooses between the two ways, so the fixture turns it on again after
 * each test.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "platform/Memory.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/asset/ClipManifest.h"
#include "platform/display/BitmapData.h"
#include "platform/text/ComposedLines.h"
#include "platform/text/Html.h"
#include "platform/text/TextField.h"
#include "support/Headless.h"

namespace rt {
namespace {

/// The faces, sizes and weights of every text of the game's clips, and the faces that fall back to the gothic.
std::vector<TextFormat> gamesFormats(Runtime& runtime) {
    // The set drops repeated formats, since many clips share them, and colour is left out of the
    // key. The entry put in at the start adds a face that no clip needs to name.
    std::set<std::tuple<std::string, double, bool>> seen{{"_ゴシック", 24, false}};
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "assets" / "clips")) {
        if (file.path().extension() != ".json") continue;
        for (const TextFormat& format : runtime.assets().manifest(file.path().stem().string())->textFormatsUsed) {
            seen.emplace(format.face, format.size, format.bold);
        }
    }
    std::vector<TextFormat> formats;
    for (const auto& [face, size, bold] : seen) formats.push_back({.face = face, .size = size, .bold = bold});
    return formats;
}

/// The texts of figures and signs the game shows, each figure beside each other one, and the signs, units and
/// words that stand beside figures in the game.
std::vector<std::vector<std::string>> numberTexts() {
    // An inner list is one text, and its strings become separate runs, so a list of two or three
    // also tests the spacing where runs meet.
    std::vector<std::vector<std::string>> texts = {
        {"12,340"},
        {"1,400,000"},
        {"0"},
        {"×18"},
        {"×3"},
        {"10:00"},
        {"09:59"},
        {"25％"},
        {"100%"},
        {"3/15"},
        {"15/15"},
        {"第3章"},
        {"No.12"},
        {"指令No.30"},
        {"幅:12cm"},
        {"高さ:30cm"},
        {"あと 5 秒"},
        {"50G"},
        {"3日"},
        {"5時間30分"},
        {"-120"},
        {"+35"},
        {"12,340円"},
        {"残り3日"},
        {"Lv.7"},
        {"(4)"},
        {"#2"},
        {"1.5倍"},
        {"2026/12/30"},
        {"AV1"},
        {"古びた銀の懐中時計　", "鑑定額 1207"},
        {"鑑定額 ", "98,765"},
        {"所持金", "12,340", "円"},
        {"A", "V"},
        {"T", "o7"},
        {"「", "壺", "」"},
        {"7", "7"},
    };
    // For 1 this gives "10 11 12" and so on up to "19", so the ten texts hold each pair of
    // figures, and the space after each figure too.
    for (int first = 0; first <= 9; ++first) {
        std::string pair;
        for (int second = 0; second <= 9; ++second) pair += std::to_string(first) + std::to_string(second) + " ";
        texts.push_back({pair});
    }
    for (const char* sign :
         {",",  ".",  ":",  "/",  "+",  "-",  "×",  "％", "%",   "円", "G", "日", "分", "秒", "章",
          "cm", "個", "件", "枚", "年", "月", "時", "回", "No.", "　", " ", "(",  ")",  "～", "〜"}) {
        // For a comma this makes "19,08,4,2736,5", with the sign between different figures and
        // between groups of different lengths.
        texts.push_back({std::string("19") + sign + "08" + sign + "4" + sign + "2736" + sign + "5"});
    }
    return texts;
}

struct ComposedLinesTest : testing::Test, Headless {
    // The switch belongs to the process and not to the fixture. Restoring it here also covers a
    // test that fails halfway with Pango chosen.
    void TearDown() override { composedLines::enabled() = true; }
};

TEST_F(ComposedLinesTest, LinesOfFiguresAndSignsAreThoseOfPangosLayoutInEveryFaceAndSizeOfTheGame) {
    // Colours apart, so that a change of colour splits a run as Pango splits it.
    const std::vector<Rgb> colors = {0x333333, 0xC0172C, 0x1E6B2F};
    int compared = 0;
    for (const TextFormat& format : gamesFormats(*runtime)) {
        for (const std::vector<std::string>& parts : numberTexts()) {
            std::vector<TextRun> runs;
            for (std::size_t part = 0; part < parts.size(); ++part) {
                TextFormat coloured = format;
                // Neighbouring parts get different colours, and the colours start again after the
                // third.
                coloured.color = colors[part % colors.size()];
                runs.push_back({parts[part], coloured});
            }
            const std::string named = format.face + " " + std::to_string(format.size) + (format.bold ? " bold" : "") +
                                      ": " + testing::PrintToString(parts);
            // An empty string means no difference; otherwise the text describes it, and the label
            // adds the format and the parts.
            EXPECT_EQ(composedLines::differenceFromPango(runs), "") << named;
            ++compared;
        }
        // Runs in other weights, faces and sizes stand on the baseline of the first.
        TextFormat bolder = format;
        bolder.bold = !format.bold;
        TextFormat otherFace = format;
        // Whichever face the format has, this has to be another one, or the mixed runs would test
        // nothing new.
        otherFace.face = format.face == "Noto Serif CJK JP" ? TextFormat::DEFAULT_FACE : "Noto Serif CJK JP";
        TextFormat larger = format;
        larger.size = format.size * 1.5;
        for (const std::vector<TextRun>& runs : std::vector<std::vector<TextRun>>{
                 {{"第3章　", format}, {"指令No.30", bolder}},
                 {{"所持金 ", format}, {"12,340", otherFace}, {"円", format}},
                 {{"×", format}, {"18", larger}},
                 {{"10:00", bolder}, {" 開店", otherFace}},
                 // Each paragraph on its own baseline, blank ones too, whatever ends it.
                 {{"第3章\n", format}, {"指令No.30", bolder}, {"\r\n\r残り3日\n", format}},
                 {{"所持金\n\n", otherFace}, {"12,340円", format}}}) {
            EXPECT_EQ(composedLines::differenceFromPango(runs), "")
                << format.face << " " << format.size << (format.bold ? " bold: " : ": ") << runs[0].text;
        }
    }
    // A format adds 77 comparisons here, so passing 1000 takes at least 13 formats. This fails if
    // the clips folder yields little more than the entry put in by hand.
    EXPECT_GT(compared, 1000);
}

TEST_F(ComposedLinesTest, ATextDrawsPixelForPixelAsPangoDrawsIt) {
    const std::vector<std::pair<std::string, TextFormat>> texts = {
        {"古びた銀の懐中時計　<font color='#C0172C'>鑑定額 1207</font>", {.size = 22}},
        {"×18", {.size = 34, .color = 0xFFFFFF, .bold = true}},
        {"12,340", {.face = "Noto Serif CJK JP", .size = 28, .bold = true}},
        {"10:00", {.size = 64, .color = 0x4A2C12}},
        {"第3章　<b>指令No.30</b>", {.face = "Noto Serif CJK JP", .size = 46}},
        {"あと 5 秒", {.size = 19, .color = 0x1E6B2F, .align = TextAlign::Center}},
        {"AV Tokyo 7", {.size = 112, .align = TextAlign::Right}},
        {"残り<font color='#C0172C'>3</font>日<br>所持金 12,340円<br><br><b>10:00</b>", {.size = 26}},
    };
    for (const auto& [html, format] : texts) {
        composedLines::enabled() = true;
        // Asked first because a text that is not composed would be drawn by Pango both times, and
        // the comparison would then pass without proving anything.
        EXPECT_TRUE(composedLines::composes(html::parse(html, format))) << html;
        for (const double scale : {1.0, 1.5, 2.0}) {
            // Sets the switch before making a new field, so that no layout from the other way is
            // carried over into the drawing.
            const auto drawing = [&](bool composing) {
                composedLines::enabled() = composing;
                TextField field(format, 600, 160);
                field.setHtmlText(html);
                field.setScale(scale);
                // Holds the field of 600 by 160 at a scale of 1.5. At 2.0 the field reaches past
                // the edges, so only the part inside is compared by pixels.
                BitmapData picture(900, 240);
                picture.draw(field, field.matrix());
                return std::tuple(picture, field.textWidth(), field.textHeight(), field.inkedBox());
            };
            const auto [made, madeWidth, madeHeight, madeInk] = drawing(true);
            const auto [pangos, width, height, ink] = drawing(false);
            EXPECT_TRUE(std::ranges::equal(made.pixels(), pangos.pixels())) << html << " at " << scale;
            // Two blank pictures would be equal as well, so something must have been drawn.
            EXPECT_TRUE(std::ranges::any_of(made.pixels(), [](std::uint32_t pixel) { return pixel != 0; })) << html;
            EXPECT_EQ(std::tie(madeWidth, madeHeight), std::tie(width, height)) << html;
            EXPECT_EQ(madeInk, ink) << html;
        }
    }
}

TEST_F(ComposedLinesTest, WhatOnlyPangosLayoutCanTellGoesToIt) {
    // A tab, a line separator inside a paragraph, right-to-left writing on the first or a later
    // line, and an empty text.
    for (const char* text : {"タブ\tの文", "段落の中の\u2028改行", "שלום 12", "12\nשלום", ""}) {
        EXPECT_FALSE(composedLines::composes({{text, {}}})) << text;
    }
    EXPECT_TRUE(composedLines::composes({{"1\u20E3 と 2\uFE0F", {}}}))
        << "a figure with a mark after it is shaped with it";
}

TEST_F(ComposedLinesTest, WhatIsKeptIsBoundedAndGoesWhenTheMemoryIsGivenBack) {
    // The running number makes the texts differ, and sizes from 10 to 59 and endings of up to six
    // letters vary them further. 20000 is well above the limit of 5376 checked below, so old
    // entries have to be dropped on the way.
    for (int count = 0; count < 20000; ++count) {
        composedLines::composes(
            {{"品" + std::to_string(count) + "号" + std::string(count % 7, 'a'), {.size = 10.0 + count % 50}}});
    }
    EXPECT_LE(composedLines::keptCount(), 1024U + 4096 + 256);
    // Without this, the zero after giving the memory back could come from nothing having been kept
    // at all.
    EXPECT_GT(composedLines::keptCount(), 0U);
    giveBackMemory();
    EXPECT_EQ(composedLines::keptCount(), 0U);
}

}  // namespace
}  // namespace rt
