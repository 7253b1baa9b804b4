/*
 * Checks text from its bytes up to drawn pixels: UTF-8 decoding, number formatting, phrase
 * segmentation, and a text field's markup, wrapping and sizing. Expected widths and line breaks
 * are worked out from the fixture's field and its 20-pixel characters. Several tests take a
 * result, call giveBackMemory() and take it again, because fonts and dictionary are read anew
 * where their pages were let go. The phrase tests share process-wide state, so a list given to
 * keepWhole() holds until the next call replaces it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "platform/Memory.h"
#include "platform/display/BitmapData.h"
#include "platform/text/NumberText.h"
#include "platform/text/Phrases.h"
#include "platform/text/TextField.h"
#include "platform/text/Utf8.h"
#include "support/Headless.h"
#include "support/ProcessStatus.h"

namespace rt {
namespace {

struct TextTest : testing::Test, Headless {
    // A margin of 2 on each side leaves 100 pixels, five full-width characters to a line.
    TextField field{{.size = 20, .color = 0x333333}, 104, 60};
};

TEST_F(TextTest, HtmlReadsBackAsTheFieldsOwnMarkup) {
    field.setHtmlText("これは<font color='#C0172C' size=30>本物</font>だ<br><b>a &lt; b</b>");
    // Each paragraph spells out the font and alignment it starts with, and an inner FONT names
    // just what differs. That is why a field with another size, colour and alignment gives the
    // same markup back.
    const std::string open = R"(<P ALIGN="LEFT"><FONT FACE="Noto Sans CJK JP" SIZE="20" COLOR="#333333">)";
    const std::string markup = open + R"(これは<FONT SIZE="30" COLOR="#C0172C">本物</FONT>だ</FONT></P>)" + open +
                               "<B>a &lt; b</B></FONT></P>";
    EXPECT_EQ(field.htmlText(), markup);

    TextField other({.size = 50, .color = 0xFFFFFF, .align = TextAlign::Right});
    other.setHtmlText(markup);
    EXPECT_EQ(other.htmlText(), markup);
    EXPECT_EQ(other.text(), "これは本物だ\na < b");
}

TEST_F(TextTest, EmptyLinesSurviveTheRoundTrip) {
    for (const char* text : {"一\n\n三", "\n二", "一\n", "\n\n"}) {
        field.setText(text);
        const std::string markup = field.htmlText();
        // Emptied first, so that the lines checked next can come from the markup alone.
        field.setText("");
        field.setHtmlText(markup);
        EXPECT_EQ(field.text(), text);
        EXPECT_EQ(field.htmlText(), markup);
    }
}

TEST_F(TextTest, BrokenMarkupStillShowsItsText) {
    // What does not parse is kept as text, such as a lone less-than sign, an unfinished tag or an
    // unknown entity, while an unknown or unopened tag is dropped. A size of -4 must still leave
    // the text with a width.
    const std::pair<const char*, const char*> cases[] = {
        {"1 < 2 & 3 > 2", "1 < 2 & 3 > 2"}, {"</font>宝<font color='#zzzzzz'", "宝<font color='#zzzzzz'"},
        {"<blink>宝</blink><", "宝<"},      {"&#x6E2F;&#65;&bogus;&", "港A&bogus;&"},
        {"<font size='-4' color>宝", "宝"}, {"\xE5\xAE", "\uFFFD"}};
    for (const auto& [html, text] : cases) {
        field.setHtmlText(html);
        EXPECT_EQ(field.text(), text);
        EXPECT_GT(field.textWidth(), 0);
    }
}

TEST_F(TextTest, JapaneseWrapsAtTheBoxButNeverBeforeAFullStop) {
    field.setText("あいうえお。かき");
    EXPECT_EQ(field.textWidth(), 160);
    EXPECT_EQ(field.textHeight(), 25);

    field.setWordWrap(true);
    // Five characters would fit, but then the full stop would start the second line. The lines are
    // therefore あいうえ and お。かき, 80 pixels each.
    EXPECT_EQ(field.numLines(), 2);
    EXPECT_EQ(field.textWidth(), 80) << "お goes down together with the full stop";
    field.setLeading(6);
    // Two lines of 25 and a single leading of 6 between them.
    EXPECT_EQ(field.textHeight(), 56);
}

// Lines fill up phrase by phrase, and a phrase that would overrun moves down whole. In the cases
// below, 5時間30分 fits despite its six characters because the digits are narrower than kanji.
TEST_F(TextTest, WrappedLinesBreakBetweenPhrasesAndKeepTheJapaneseLineBreakingRules) {
    // Five characters fill a line.
    const struct {
        const char* text;
        TextAlign align;
        std::vector<std::string> lines;
    } cases[] = {
        // Never inside a word, nor before a particle or an auxiliary.
        {"今度は荷物が届いた", TextAlign::Left, {"今度は", "荷物が", "届いた"}},
        {"朝を告げる迎えが来た", TextAlign::Left, {"朝を告げる", "迎えが来た"}},
        {"ふたたび扉が鳴った", TextAlign::Left, {"ふたたび", "扉が鳴った"}},
        // Numbers with their counters, and a prefix with its word.
        {"その5時間30分", TextAlign::Left, {"その", "5時間30分"}},
        {"これはお待ちかね", TextAlign::Left, {"これは", "お待ちかね"}},
        {"あいうえおー", TextAlign::Left, {"あいうえ", "おー"}},
        {"あいうえおっ", TextAlign::Left, {"あいうえ", "おっ"}},
        {"あいうえおゃく", TextAlign::Left, {"あいうえ", "おゃく"}},
        {"あいうえ「お", TextAlign::Left, {"あいうえ", "「お"}},
        {"あい『ボロ』だ", TextAlign::Left, {"あい", "『ボロ』だ"}},
        {"あい「ボロ」だ", TextAlign::Left, {"あい", "「ボロ」だ"}},
        // A phrase too long for a line breaks inside, by character, with the line-start rules on top.
        {"ザルメニア」", TextAlign::Left, {"ザルメニ", "ア」"}},
        {"ーーーーーーーーー", TextAlign::Left, {"ーーーーー", "ーーーー"}},
        // A quote too long for a line breaks as the rest does.
        {"『ザルメニアの店』だ", TextAlign::Left, {"『ザルメニ", "アの店』だ"}},
        // A centred text is balanced, so that its last line is not left with a word.
        {"ありますか？", TextAlign::Center, {"ありま", "すか？"}},
        {"今度は荷物が届いた", TextAlign::Center, {"今度は", "荷物が", "届いた"}},
        {"あいうえお", TextAlign::Center, {"あいうえお"}},
    };
    field.setWordWrap(true);
    for (const auto& [text, align, lines] : cases) {
        TextFormat format = field.defaultTextFormat();
        format.align = align;
        // The alignment affects where lines break, so it is set before the text is laid out.
        field.setDefaultTextFormat(format);
        field.setText(text);
        EXPECT_THAT(field.lineTexts(), testing::ElementsAreArray(lines)) << text;
    }
}

TEST_F(TextTest, AutomaticSizingKeepsItsAnchorInPlace) {
    using enum TextField::AutoSize;
    // Two characters take 40 pixels, and the margins make it 44. The 60 left over from 104 fall to
    // the right, on both sides or to the left, giving x = 0, 30 or 60.
    for (const auto& [mode, x] : {std::pair{Left, 0}, {Center, 30}, {Right, 60}}) {
        TextField sized({.size = 20}, 104, 60);
        sized.setAutoSize(mode);
        sized.setText("金貨");
        EXPECT_EQ(sized.getBounds(field), (Rectangle{1.0 * x, 0, 44, 29}));
    }
}

TEST_F(TextTest, DrawsTheSameOnceTheMemoryIsGivenBack) {
    // The font files are read again where their pages were let go.
    for (const bool bold : {false, true}) {
        for (const char* face : {TextFormat::DEFAULT_FACE, "Noto Serif CJK JP"}) {
            const auto drawing = [&] {
                TextField shown({.face = face, .size = 31, .bold = bold}, 300, 40);
                shown.setText("鑑定士の机に骨董を置く");
                BitmapData picture(300, 40);
                picture.draw(shown);
                return picture;
            };
            const BitmapData before = drawing();
            giveBackMemory();
            const BitmapData after = drawing();
            EXPECT_TRUE(std::ranges::equal(before.pixels(), after.pixels())) << face << (bold ? " bold" : "");
            // Two blank pictures would be equal too, so something must have been drawn.
            EXPECT_TRUE(std::ranges::any_of(after.pixels(), [](std::uint32_t pixel) { return pixel != 0; }));
        }
    }
}

/// The resident pages of files that the process has mapped, such as the fonts'.
long filePagesKb() {
    return statusKb("RssFile");
}

TEST_F(TextTest, ThePagesOfTheFontsAreGivenBackOnceTheyHavePiledUp) {
    // Characters from all over the CJK block, each read from a page of its own of the font files.
    std::u32string scattered;
    // A step of 61 picks 343 characters out of 20,896 code points, enough to touch many pages in
    // both fonts.
    for (char32_t character = 0x4E00; character < 0x9FA0; character += 61) scattered += character;
    const auto draw = [](const std::string& text) {
        for (const char* face : {TextFormat::DEFAULT_FACE, "Noto Serif CJK JP"}) {
            TextField shown({.face = face, .size = 24}, 2000, 40);
            shown.setText(text);
            BitmapData picture(200, 40);
            picture.draw(shown);
        }
    };
    // Both fonts are used once before the baseline is taken, so it includes the pages that stay
    // mapped anyway.
    draw("鑑定");
    giveBackMemory();
    const long given = filePagesKb();

    draw("鑑定士");
    // Unlike giveBackMemory(), this call leaves a small pile alone, and three characters make only
    // a small one.
    giveBackWhatPiledUp();
    EXPECT_GT(filePagesKb(), given) << "a few pages are left mapped";
    draw(utf8::encode(scattered));
    const long grown = filePagesKb();
    giveBackWhatPiledUp();
    // These limits are in kB. More than 4 MB must have piled up for the next check to mean
    // anything, and then less than 1 MB may remain.
    EXPECT_GT(grown - given, 4 << 10);
    EXPECT_LT(filePagesKb() - given, 1 << 10) << grown - given << " kB had piled up";
}

TEST_F(TextTest, BreaksItsLinesTheSameOnceTheMemoryIsGivenBack) {
    // The word segmenter's dictionary is read again where its pages were let go.
    const auto lines = [] {
        TextField shown({.size = 24}, 260, 200);
        shown.setWordWrap(true);
        shown.setText("今度は鑑定士の机に古びた銀の懐中時計が届いたので、虫眼鏡で裏の刻印を確かめる");
        return shown.lineTexts();
    };
    const std::vector<std::string> before = lines();
    giveBackMemory();
    EXPECT_EQ(lines(), before);
    // Ten characters of 24 pixels fit the 256 available, so the text wraps several times. Without
    // wrapping, the comparison above would say nothing about line breaks.
    EXPECT_GT(before.size(), 2u);
}

TEST(Utf8Test, DecodesWhatItEncodesAndReplacesTheRest) {
    EXPECT_EQ(utf8::decode("aΘ港𠮷"), U"aΘ港𠮷");
    EXPECT_EQ(utf8::encode(U"aΘ港𠮷"), "aΘ港𠮷");
    // In turn: a continuation byte on its own, an overlong zero, a surrogate, a code point above
    // U+10FFFF and a byte that UTF-8 never uses. Each sequence becomes one replacement character,
    // not one per byte.
    for (const char* broken : {"\x80", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(utf8::decode(broken), U"\uFFFD");
    }
}

TEST(NumberTextTest, IsTheShortestThatReadsBack) {
    // The notation changes as in ECMAScript: exponents begin at 1e21 and below 1e-6, and minus
    // zero loses its sign.
    const std::pair<double, const char*> cases[] = {{-0.0, "0"},     {0.1, "0.1"},   {99999999999, "99999999999"},
                                                    {1e21, "1e+21"}, {1e-7, "1e-7"}, {1e-6, "0.000001"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(numberText(number), text);
}

}  // namespace
}  // namespace rt

namespace {

/// The text with "/" where a phrase starts.
std::string phrased(std::string_view text) {
    // The starts are indexed by code point, so the text is decoded first. A kanji takes three
    // bytes or more, and byte positions would not line up.
    const std::u32string codes = rt::utf8::decode(text);
    const std::vector<bool>& starts = rt::phrases::starts(codes);
    std::string shown;
    for (std::size_t at = 0; at < codes.size(); ++at)
        shown += (at > 0 && starts[at] ? "/" : "") + rt::utf8::encode(codes[at]);
    return shown;
}

TEST(PhrasesTest, APhraseIsAWordWithWhatFollowsItAndAPrefixGoesWithTheWordAfterIt) {
    // Particles and endings stay with the word before them, as in 違和感を, while a line break is a
    // phrase by itself.
    const struct {
        const char* text;
        const char* phrases;
    } cases[] = {
        {"立派な店ほど、偽物を堂々と並べるものだ。", "立派な/店ほど、/偽物を/堂々と/並べるものだ。"},
        {"手に取ったときの違和感を信じろ。", "手に/取ったときの/違和感を/信じろ。"},
        {"そろそろ、私の正体が気になってきたころだろう。", "そろそろ、/私の/正体が/気に/なってきたころだろう。"},
        {"5時間30分で50Gの品物", "5時間30分で/50Gの/品物"},
        {"お待ちください。", "お待ちください。"},
        {"「ものさし」で測る", "「ものさし」で/測る"},
        {"確認する\n今度は", "確認する/\n/今度は"},
    };
    for (const auto& [text, phrases] : cases) EXPECT_EQ(phrased(text), phrases) << text;
}

TEST(PhrasesTest, TheGamesOwnTermsStayWhole) {
    rt::phrases::keepWhole({"朝霧のコーヒー豆"});
    EXPECT_EQ(phrased("朝霧のコーヒー豆を買う"), "朝霧のコーヒー豆を/買う");
    // The new list replaces the old one, so an empty list drops the term and keeps it from
    // affecting the tests that follow.
    rt::phrases::keepWhole({});
    EXPECT_EQ(phrased("朝霧のコーヒー豆を買う"), "朝霧の/コーヒー豆を/買う");
}

TEST(PhrasesTest, SegmentsTheSameOnceTheDictionarysPagesAreGivenBack) {
    constexpr const char* TEXT = "手に取ったときの違和感を信じろ。";
    const std::string before = phrased(TEXT);
    rt::giveBackMemory();
    rt::phrases::keepWhole({});  // forgets the texts segmented, so that the dictionary is read again
    EXPECT_EQ(phrased(TEXT), before);
}

TEST(PhrasesTest, AMissingDictionaryIsNamed) {
    EXPECT_EQ(
        rt::phrases::load("/nonexistent/ipadic"),
        "the dictionary of Japanese words /nonexistent/ipadic is missing (install the package mecab-ipadic-utf8)");
    // An empty answer means success. Ending on the default dictionary leaves a working one for
    // whatever runs next.
    EXPECT_EQ(rt::phrases::load(), "");
}

}  // namespace
