#include <sstream>

#include "content/ShippedContent.h"
#include "media/TextWrite.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/text/LineBreak.h"
#include "platform/text/Utf8.h"

namespace {

/// A box that master texts are typed into, by its clip and text field.
struct Box {
    const char* name;
    const char* clip;
    const char* field;
    /// The size that the texts are written for until the clip is drawn.
    rt::TextFormat standInFormat;
    double standInWidth;
};

const Box PERSON = {"the person's box", "NPCTextLayer", "npcTextDialog.npc_txt", {.size = 26}, 532};
const Box SHOP = {"the shop's talk box", "ShopScene", "staff_talkbox.naiyou_txt", {.size = 26}, 532};
const Box HINT = {"the hint call", "Cheat", "second_dialog.fukidashi.joken_txt", {.size = 26}, 532};
const Box FEEL = {"the desk's feel word", "FeelBox", "reaction_txt", {.size = 24}, 552};
const Box ENDING = {"the ending's dialogue box", "Ending_1", "kaiwa.kaiwa_txt", {.size = 26}, 532};
const Box TIPS = {"the game-over card's tip", "BadEndRectangle", "dialog.tips.in_txt", {.size = 22}, 492};

/// The lines of a text as the game's typewriter lays it out in the box. The box is made tall enough that no line
/// scrolls away, and no taller: the typewriter measures its lines one by one.
class Typewriter {
public:
    explicit Typewriter(const Box& box) {
        std::shared_ptr<rt::TextField> designed;
        if (rt::runtime().assets().hasClip(box.clip)) {
            rt::MovieClip clip(box.clip);
            const auto& field = clip.child<rt::TextField>(box.field);
            designed = std::make_shared<rt::TextField>(field.defaultTextFormat(), field.width(), TALL);
            designed->setLeading(field.leading());
        } else {
            designed = std::make_shared<rt::TextField>(box.standInFormat, box.standInWidth, TALL);
        }
        field_ = designed;
        writer_ = std::make_unique<TextWrite>(*field_);
    }

    std::vector<std::u32string> lines(std::string_view text) {
        writer_->clearText();
        writer_->addText(text);
        writer_->writeStart();
        writer_->textAllWrite();
        std::vector<std::u32string> lines(1);
        for (const char32_t code : rt::utf8::decode(field_->text())) {
            if (code == U'\r' || code == U'\n') {
                lines.emplace_back();
            } else {
                lines.back() += code;
            }
        }
        EXPECT_LT(lines.size(), 30u) << "the lines would scroll away";
        return lines;
    }

private:
    static constexpr double TALL = 1200;
    std::shared_ptr<rt::TextField> field_;
    std::unique_ptr<TextWrite> writer_;
};

class LineStarts : public ShippedContent {
protected:
    /// Names every line of the text that starts with a character that belongs to the end of a line, or ends with
    /// one that belongs to the start of the next.
    void expectGoodLineStarts(Typewriter& writer, const std::string& where, const std::string& text) {
        const auto lines = writer.lines(text);
        for (std::size_t line = 0; line < lines.size(); ++line) {
            if (lines[line].empty()) continue;
            if (line > 0 && rt::linebreak::endsLine(lines[line].front())) {
                ADD_FAILURE() << where << ": line " << line + 1 << " starts with "
                              << rt::utf8::encode(lines[line].front()) << ": " << text;
            }
            if (line + 1 < lines.size() && rt::linebreak::opensLine(lines[line].back())) {
                ADD_FAILURE() << where << ": line " << line + 1 << " ends with " << rt::utf8::encode(lines[line].back())
                              << ": " << text;
            }
        }
    }

    /// A row whose column holds "0" has no text there. With `maxLines`, every text also fits its box.
    void expectGoodLineStarts(const Box& box, const char* file, std::initializer_list<int> columns,
                              std::size_t maxLines = 0) {
        SCOPED_TRACE(box.name);
        Typewriter writer(box);
        int row = 0;
        for (const MasterRow& cells : rowsOf(file)) {
            ++row;
            for (const int column : columns) {
                if (cells.text(column) == "0") continue;
                std::ostringstream where;
                where << file << ", row " << row << ", column " << column;
                expectGoodLineStarts(writer, where.str(), cells.text(column));
                if (maxLines > 0) {
                    EXPECT_LE(writer.lines(cells.text(column)).size(), maxLines) << where.str();
                }
            }
        }
    }
};

TEST_F(LineStarts, TheTypewriterBreaksAsTheGameDoes) {
    Typewriter writer(PERSON);
    // 20 full-width characters fill a line of the person's box. A word too long for a line breaks where it must.
    EXPECT_THAT(writer.lines("アイウエオカキクケコサシスセソタチツテトナ"),
                ::testing::ElementsAre(U"アイウエオカキクケコサシスセソタチツテト", U"ナ"));
    EXPECT_THAT(writer.lines("あΘい"), ::testing::ElementsAre(U"あ", U"い"));
}

TEST_F(LineStarts, TheTypewriterKeepsMarksWithTheLineBeforeAndOpeningBracketsWithTheLineAfter) {
    Typewriter writer(PERSON);
    // 20 full-width characters fill a line. The words are too long for a line, and break where they must.
    const std::string nineteen = "アイウエオカキクケコサシスセソタチツテ";
    std::string marks;
    for (int i = 0; i < 21; ++i) marks += "ー";
    const struct {
        std::string text;
        std::vector<std::u32string> lines;
    } cases[] = {
        {nineteen + "ト。", {U"アイウエオカキクケコサシスセソタチツテ", U"ト。"}},
        {nineteen + "ト、ナ", {U"アイウエオカキクケコサシスセソタチツテ", U"ト、ナ"}},
        {nineteen + "トッ", {U"アイウエオカキクケコサシスセソタチツテ", U"トッ"}},
        {nineteen + "トー", {U"アイウエオカキクケコサシスセソタチツテ", U"トー"}},
        {nineteen + "ト？」", {U"アイウエオカキクケコサシスセソタチツテ", U"ト？」"}},
        {nineteen.substr(0, 18 * 3) + "テ？」", {U"アイウエオカキクケコサシスセソタチツ", U"テ？」"}},
        {nineteen + "「ナ」", {U"アイウエオカキクケコサシスセソタチツテ", U"「ナ」"}},
        {nineteen.substr(0, 18 * 3) + "『「ナ", {U"アイウエオカキクケコサシスセソタチツ", U"『「ナ"}},
        // A mark that fits stays, and a line of nothing but marks is broken where it stands.
        {nineteen + "。", {U"アイウエオカキクケコサシスセソタチツテ。"}},
        {marks, {std::u32string(20, U'ー'), U"ー"}},
        {"あΘ。", {U"あ", U"。"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_THAT(writer.lines(text), ::testing::ElementsAreArray(expected)) << text;
    }
}

TEST_F(LineStarts, NoLineOfAPersonStartsWithALineEnd) {
    expectGoodLineStarts(PERSON, "NPCMaster.txt", {6});
    expectGoodLineStarts(PERSON, "OrderListMaster.txt", {10, 11, 12});
    expectGoodLineStarts(PERSON, "AlbeitMaster.txt", {5});
}

TEST_F(LineStarts, NoLineOfAFeelWordStartsWithALineEnd) {
    expectGoodLineStarts(FEEL, "ObjectDataMaster.txt", {11});
}

TEST_F(LineStarts, NoLineOfAShopkeeperStartsWithALineEnd) {
    expectGoodLineStarts(SHOP, "ShopCharTalkMaster.txt", {1, 2, 3});
}

TEST_F(LineStarts, TheEndingsLinesAndTheTipsFitTheirBoxesAndStartWell) {
    expectGoodLineStarts(ENDING, "EndingScriptMaster.txt", {4}, 3);
    std::vector<MasterRow> tips;
    for (const MasterRow& row : rowsOf("StoryTextMaster.txt")) {
        if (row.text(1).starts_with("retry.tip_")) tips.push_back(row);
    }
    ASSERT_EQ(tips.size(), 3u);
    Typewriter writer(TIPS);
    for (const MasterRow& tip : tips) {
        expectGoodLineStarts(writer, "StoryTextMaster.txt, " + tip.text(1), tip.text(2));
        EXPECT_LE(writer.lines(tip.text(2)).size(), 2u) << tip.text(1);
    }
}

TEST_F(LineStarts, NoLineOfAHintCallStartsWithALineEnd) {
    Typewriter writer(HINT);
    for (const ItemData& treasure : pro.catalogDataBase) {
        for (int hint = 1; hint <= treasure.hint_num; ++hint) {
            std::string line = pro.getHintTemplate(treasure.categolyNo);
            line.replace(line.find("ITEMNAME"), 8, treasure.trueName);
            line.replace(line.find("JOUKEN"), 6, treasure.hints[hint]);
            std::ostringstream where;
            where << "CatalogDataMaster.txt, row " << treasure.index << ", hint " << hint << ", with line "
                  << treasure.categolyNo << " of HintTemplateMaster.txt";
            expectGoodLineStarts(writer, where.str(), line);
        }
    }
}

}  // namespace
