/*
 * Types texts into a small field tick by tick and checks what shows after each tick, where lines
 * break, how words are coloured and how templates and icons follow the text. TextTest supplies the
 * field and shown(), and TextWriteTest puts a writer on it. A text goes through addText, then
 * writeStart, and then either writeLoop once per tick or textAllWrite for the rest at once. The
 * writer keeps its speed, waits and colours between texts, so a test that changes them affects the
 * texts after it.
 */
#include <gmock/gmock.h>

#include "media/LinkedTextFieldIcon.h"
#include "media/TextColor.h"
#include "media/TextReplace.h"
#include "media/TextWrite.h"
#include "platform/display/Shape.h"
#include "support/Headless.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

/// A field for two lines of four full-width characters.
class TextTest : public testing::Test, protected Headless {
protected:
    /// The field's text with "|" between its lines.
    std::string shown() const {
        std::string text = field->text();
        // Each break character becomes one bar, so an empty line would show as two bars in a row.
        std::ranges::replace_if(
            text, [](char c) { return c == '\r' || c == '\n'; }, '|');
        return text;
    }

    std::shared_ptr<rt::TextField> field =
        std::make_shared<rt::TextField>(rt::TextFormat{.size = 20, .color = 0x112233}, 90, 60);
};

class TextWriteTest : public TextTest {
protected:
    /// What shows after each tick, until the one that answers Done.
    std::vector<std::string> ticks() {
        // The tick that answers Done is not recorded, so a text of two characters at speed 1 gives
        // two entries. Any answer but Writing ends the loop.
        std::vector<std::string> seen;
        writer.writeStart();
        while (writer.writeLoop() == TextWrite::Progress::Writing) seen.push_back(shown());
        return seen;
    }
    std::string whole(std::string_view text) {
        // The order matters: clearText drops what an earlier text left, and textAllWrite shows
        // nothing before writeStart.
        writer.clearText();
        writer.addText(text);
        writer.writeStart();
        writer.textAllWrite();
        return shown();
    }

    // Works on the base class's field, which is created before the writer and destroyed after it.
    TextWrite writer{*field};
};

// Each character but the last holds for speed ticks, and speed 0 counts as 1. A break takes its
// own wait, at least one tick, and shows only with the character after it. At speed 2 and break
// wait 3, "あΘい" shows "あ" for 2 + 3 = 5 ticks and then "あ|い". In "\r\n" both characters count as
// breaks, hence three ticks of "あ".
TEST_F(TextWriteTest, TimesCharactersBreaksAndWraps) {
    const struct {
        const char* text;
        int speed;
        int breakWait;
        std::vector<std::string> ticks;
    } cases[] = {
        {"あい", 1, 0, {"あ", "あい"}},
        {"あい", 0, 0, {"あ", "あい"}},
        {"あ\nい", 1, 0, {"あ", "あ", "あ|い"}},
        {"あ\r\nい", 1, -5, {"あ", "あ", "あ", "あ|い"}},
        {"あΘい", 2, 3, {"あ", "あ", "あ", "あ", "あ", "あ|い"}},
        {"あいうえお", 1, 0, {"あ", "あい", "あいう", "あいうえ", "あいうえ|お"}},
        // The line breaks between phrases, where it was decided before the first character was typed.
        {"今度は荷物", 1, 0, {"今", "今度", "今度は", "今度は|荷", "今度は|荷物"}},
        {"今度は荷物", 2, 0, {"今", "今", "今度", "今度", "今度は", "今度は", "今度は|荷", "今度は|荷", "今度は|荷物"}},
        {" \r\n", 1, 0, {}},
    };
    for (const auto& [text, speed, breakWait, expected] : cases) {
        writer.clearText();
        writer.setWriteSpeed(speed);
        writer.setMachiKai(breakWait);
        writer.addText(text);
        EXPECT_EQ(ticks(), expected) << text << " at speed " << speed;
        // Done is answered once; after that the writer is idle until it is started again.
        EXPECT_EQ(writer.writeLoop(), TextWrite::Progress::Idle);
    }
}

TEST_F(TextWriteTest, WaitsAfterCharactersAndAtPauseMarks) {
    // These waits come on top of the character's own tick: "あ、" stays for 1 + 2 ticks. The -1 adds
    // nothing, and "#" only holds "あ、い" for two more ticks without being shown.
    writer.setMachi(U'、', 2);
    writer.setMachi(U'あ', -1);
    writer.setMachiNoDisp(U'#', 2);
    writer.addText("あ、い#う");
    EXPECT_THAT(ticks(), ElementsAre("あ", "あ、", "あ、", "あ、", "あ、い", "あ、い", "あ、い", "あ、いう"));
}

TEST_F(TextWriteTest, QueuesTextsAndContinuesAfterAStop) {
    writer.setWriteSpeed(5);
    writer.addText(" あ\n");
    // With false the text goes on in the same line and keeps its leading wide space. The third
    // text, added without it, begins a new line.
    writer.addText("　い", false);
    writer.addText("う");
    // Nothing has been started yet, so there is nothing to complete.
    writer.textAllWrite();
    EXPECT_EQ(shown(), "");

    for (const char* expected : {"あ", "あ　"}) {
        // Each round types one character. Speed 5 would hold it for five ticks, yet the first tick
        // after a restart already types the next.
        writer.writeStart();
        writer.writeLoop();
        writer.writeStop();
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_EQ(ticks().back(), "あ　い|う");
}

TEST_F(TextWriteTest, ScrollsOnceTheFieldIsFull) {
    EXPECT_EQ(whole("あいうえかきくけ"), "あいうえ|かきくけ");
    // The phrases make three lines, 今度は, 荷物が and 届いた, and the first scrolls out of the two-line
    // field.
    EXPECT_EQ(whole("今度は荷物が届いた"), "荷物が|届いた");
    EXPECT_EQ(whole("あ\n\n\nい\nう\nえ"), "う|え");
}

TEST_F(TextWriteTest, PlacesACharacterThatIsWiderThanTheField) {
    // The size of 200 exceeds the field's width of 90, so no line could hold the character. It
    // still gets a line to itself.
    writer.setColor("大", "#000000", 200);
    EXPECT_EQ(whole("あ大"), "あ|大");
}

TEST_F(TextWriteTest, ColorsWholeWordsAcrossLinesAndPauses) {
    writer.setMachiNoDisp(U'#', 1);
    writer.setColor("ザルメニア", TextColor::RED);
    // The first colour given to a word stays, and an empty word colours nothing. The pause mark
    // inside the name does not keep it from being recognised.
    writer.setColor("ザルメニア", TextColor::BLUE);
    writer.setColor("", TextColor::BLUE);
    // A name too long for a line breaks inside.
    EXPECT_EQ(whole("あのザルメ#ニアだ"), "ザルメニ|アだ");
    const std::string html = field->htmlText();
    // The name is split over two lines, so both parts must carry the colour, and the character
    // after it must not.
    EXPECT_THAT(html, HasSubstr("#FF0000\">ザルメニ<"));
    EXPECT_THAT(html, HasSubstr("#FF0000\">ア<"));
    EXPECT_THAT(html, HasSubstr(">だ<"));
    EXPECT_THAT(html, Not(HasSubstr(TextColor::BLUE)));

    writer.clearColor();
    whole("ザルメニア");
    EXPECT_THAT(field->htmlText(), Not(HasSubstr(TextColor::RED)));
}

TEST_F(TextWriteTest, BreaksWorkedOutAheadLeaveTheTextAndTheQueueAsTheyWouldBe) {
    writer.setMachiNoDisp(U'#', 1);
    writer.setColor("ザルメニア", TextColor::RED);
    const struct {
        const char* text;
        const char* ahead;
    } cases[] = {
        {"今度は荷物が届いた", "今度は荷物が届いた"},
        {"あのザルメ#ニアだ", "あのザルメ#ニアだ"},
        {"あいう\nえかきくけ", "あいう\nえかきくけ"},
        {"今度は荷物", "荷物が届いた"},
        {"あ大", "あ大"},
    };
    for (const auto& [text, ahead] : cases) {
        SCOPED_TRACE(text);
        // The expected result is typed without any work ahead. In one case the text worked out
        // ahead differs from the text typed, and its breaks must not be used.
        const std::string expected = whole(text);
        const std::string html = field->htmlText();
        writer.breakAhead(ahead);
        EXPECT_EQ(whole(text), expected);
        EXPECT_EQ(field->htmlText(), html);
    }

    // Worked out while a text is typed, and taken by the next.
    writer.clearText();
    writer.addText("あいうえかき");
    writer.writeStart();
    writer.writeLoop();
    // Comes after one typed character, so the rest of the running text must still break as before.
    writer.breakAhead("今度は荷物");
    writer.textAllWrite();
    EXPECT_EQ(shown(), "あいうえ|かき");
    EXPECT_EQ(whole("今度は荷物"), "今度は|荷物");
    // The colours changed in between: the text is broken as its colours say then.
    const auto recolor = [&] {
        writer.clearColor();
        writer.setColor("だ", "#000000", 200);
    };
    recolor();
    const std::string recolored = whole("ザルメニアだ");
    writer.clearColor();
    writer.setColor("ザルメニア", TextColor::RED);
    // Worked out while the name was coloured and だ had its normal size. Those breaks would be
    // wrong once recolor() makes だ 200 in size.
    writer.breakAhead("ザルメニアだ");
    recolor();
    EXPECT_EQ(whole("ザルメニアだ"), recolored);
}

TEST_F(TextTest, ATemplateFillsTheFirstOccurrenceOfEachKey) {
    field->setText("DAY/DAY NNN NN");
    TextReplace text(*field);
    // NN must not match inside NNN, which would give "0.5N", although it is listed first. A key
    // that the template lacks is passed over, and the markup is applied rather than shown.
    text.replace({{"DAY", 3}, {"NN", 0.5}, {"NNN", "<FONT COLOR=\"#FF0000\">赤</FONT>"}, {"XX", "none"}});
    EXPECT_EQ(shown(), "3/DAY 赤 0.5");
    // Starts from the template as it was at construction, so the earlier values are gone.
    text.replace(std::map<std::string, std::string>{{"DAY", "4"}});
    EXPECT_EQ(shown(), "4/DAY NNN NN");

    TextReplace(*field, "あとPP日").replace({{"PP", 0}});
    EXPECT_EQ(shown(), "あと0日");
}

TEST_F(TextTest, AnIconKeepsItsDistanceToTheAmount) {
    using enum rt::TextField::AutoSize;
    // The share is the part of the growth that goes to the left: all of it when aligned right,
    // half when centred.
    for (const auto& [mode, share] : {std::pair{Right, 1.0}, {Center, 0.5}}) {
        const auto icon = std::make_shared<rt::Shape>();
        // The icon starts 30 left of the field's current edge, which the previous round may have
        // moved.
        icon->setX(field->globalBounds().x - 30);
        LinkedTextFieldIcon amount(*icon, *field, mode);
        amount.setText("5");
        const double x = icon->x();
        const double width = field->width();
        amount.setHtmlText("5,000,000");
        EXPECT_GT(field->width(), width);
        EXPECT_NEAR(x - icon->x(), (field->width() - width) * share, 1e-6);
        EXPECT_NEAR(field->globalBounds().x - icon->x(), 30, 1e-6);
        EXPECT_EQ(amount.text(), "5,000,000");
    }
}

}  // namespace
