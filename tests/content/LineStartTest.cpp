/*
 * Runs the game's shipped texts through the layouts that display them and checks where their lines
 * break. Texts from the master tables, the hint calls and the tutorial are typed by a Typewriter
 * set up for a box, while story, item and order texts are wrapped by the text fields of the built
 * clips. The resulting lines go to expectGoodBreaks(), and where a box has room for a set number
 * of lines the tests count them too. A layout made from a clip's field refers to that field, so
 * the object that holds the clip must live as long as the layout.
 */
#include <sstream>

#include "content/LineBreaks.h"
#include "content/ShippedContent.h"
#include "media/TextWrite.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/text/LineBreak.h"
#include "platform/text/Utf8.h"
#include "story/Tutorial.h"

namespace {

// The size and width at the end apply when the clip is not among the assets. Here the typewriter
// has 532 - 3 = 529 to fill: 20 characters 26 wide take 520, and a 21st would need 546.
const Box PERSON = {"the person's box", "NPCTextLayer", "npcTextDialog.npc_txt", {.size = 26}, 532};
const Box SHOP = {"the shop's talk box", "ShopScene", "staff_talkbox.naiyou_txt", {.size = 26}, 532};
const Box HINT = {"the hint call", "Cheat", "second_dialog.fukidashi.joken_txt", {.size = 26}, 532};
const Box FEEL = {"the desk's feel word", "FeelBox", "reaction_txt", {.size = 24}, 552};
const Box ENDING = {"the ending's dialogue box", "Ending_1", "kaiwa.kaiwa_txt", {.size = 26}, 532};
const Box TIPS = {"the game-over card's tip", "BadEndRectangle", "dialog.tips.in_txt", {.size = 22}, 492};

// One overload checks a single text with a writer that the caller made. The other walks the given
// columns of a table, builds the writer for the box itself and passes each text on to the first.
class LineStarts : public ShippedContent {
protected:
    /// Names every line of the text that starts or ends badly, breaks inside a phrase that fits, or is left with a
    /// character or two.
    void expectGoodLineStarts(Typewriter& writer, const std::string& where, const std::string& text) {
        expectGoodBreaks(writer, where, text);
    }

    /// A row whose column holds "0" has no text there. With `maxLines`, every text also fits its box.
    void expectGoodLineStarts(const Box& box, const char* file, std::initializer_list<int> columns,
                              std::size_t maxLines = 0) {
        SCOPED_TRACE(box.name);
        // The writer is made once for the table, since lines() clears it before each text.
        Typewriter writer(box);
        int row = 0;
        for (const MasterRow& cells : rowsOf(file)) {
            // Counted before any cell is skipped, so the number in a failure is the row's place in
            // the table, from 1.
            ++row;
            for (const int column : columns) {
                if (cells.text(column) == "0") continue;
                std::ostringstream where;
                where << file << ", row " << row << ", column " << column;
                expectGoodLineStarts(writer, where.str(), cells.text(column));
                // Zero means that the number of lines is not limited. The text is laid out again
                // here, because the check above does not hand its lines back.
                if (maxLines > 0) {
                    EXPECT_LE(writer.lines(cells.text(column)).size(), maxLines)
                        << where.str() << ": " << shownLines(writer.lines(cells.text(column)));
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
    // Θ ends the line and is not shown itself.
    EXPECT_THAT(writer.lines("あΘい"), ::testing::ElementsAre(U"あ", U"い"));
}

TEST_F(LineStarts, TheTypewriterKeepsMarksWithTheLineBeforeAndOpeningBracketsWithTheLineAfter) {
    Typewriter writer(PERSON);
    // 20 full-width characters fill a line. The words are too long for a line, and break where they must.
    const std::string nineteen = "アイウエオカキクケコサシスセソタチツテ";
    // 21 marks are one more than a line holds, which forces a break where both neighbours are
    // marks.
    std::string marks;
    for (int i = 0; i < 21; ++i) marks += "ー";
    // Each kana here is three bytes of UTF-8, so substr(0, 18 * 3) keeps 18 characters. In the
    // first case 20 characters fill the line and the full stop would open the next, so ト moves
    // down with it. With 18 characters and "『「ナ" the brackets would end the line at 20, so both
    // move down to ナ.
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

TEST_F(LineStarts, NoLineOfAPersonStartsWithALineEndAndEachFitsTheTwoLinesOfTheBox) {
    // The numbers in braces are the columns that hold texts, counted from 1, and the last argument
    // is the most lines a text may take.
    expectGoodLineStarts(PERSON, "NPCMaster.txt", {6}, 2);
    expectGoodLineStarts(PERSON, "OrderListMaster.txt", {10, 11, 12}, 2);
    expectGoodLineStarts(PERSON, "AlbeitMaster.txt", {5}, 2);
    // The appraiser's word on each item.
    expectGoodLineStarts(PERSON, "ObjectDataMaster.txt", {10}, 2);
}

TEST_F(LineStarts, NoLineOfAFeelWordStartsWithALineEnd) {
    // No line limit is passed, so these words are checked for their breaks but not for their
    // height.
    expectGoodLineStarts(FEEL, "ObjectDataMaster.txt", {11});
}

TEST_F(LineStarts, NoLineOfAShopkeeperStartsWithALineEnd) {
    expectGoodLineStarts(SHOP, "ShopCharTalkMaster.txt", {1, 2, 3});
}

TEST_F(LineStarts, TheEndingsLinesAndTheTipsFitTheirBoxesAndStartWell) {
    expectGoodLineStarts(ENDING, "EndingScriptMaster.txt", {4}, 3);
    std::vector<MasterRow> tips;
    for (const MasterRow& row : rowsOf("StoryTextMaster.txt")) {
        // Column 1 holds the key and column 2 the text. Rows of other keys belong to other
        // displays and are left out here.
        if (row.text(1).starts_with("retry.tip_")) tips.push_back(row);
    }
    // Without this count, a changed key prefix would leave the list empty and the loop below would
    // pass without checking a text.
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
        // Hints are numbered from 1 up to and including hint_num.
        for (int hint = 1; hint <= treasure.hint_num; ++hint) {
            std::string line = pro.getHintTemplate(treasure.categolyNo);
            // The lengths 8 and 6 are those of the two placeholders. If one were absent, find()
            // would return npos and replace() would throw, so each category's template must
            // contain both. A template "ITEMNAME: JOUKEN" becomes the treasure's name, a colon and
            // the hint.
            line.replace(line.find("ITEMNAME"), 8, treasure.trueName);
            line.replace(line.find("JOUKEN"), 6, treasure.hints[hint]);
            std::ostringstream where;
            where << "CatalogDataMaster.txt, row " << treasure.index << ", hint " << hint << ", with line "
                  << treasure.categolyNo << " of HintTemplateMaster.txt";
            expectGoodLineStarts(writer, where.str(), line);
        }
    }
}

/// A clip of the game as it is built, and the text fields in it that master texts fill.
class ClipFields {
public:
    // The clip is built here and kept for the life of this object, which is also how long the
    // layouts from field() can be used.
    explicit ClipFields(const std::string& clip) : clip_(std::make_shared<rt::MovieClip>(clip)) {}
    rt::MovieClip& clip() { return *clip_; }
    /// A field that wraps as the game's does. Fails the test when the clip has no such field.
    FieldLayout field(const std::string& path) {
        auto* field = dynamic_cast<rt::TextField*>(clip_->findChild(path));
        // The exception ends the running test, so callers can use the result without a check for
        // null.
        if (!field) throw std::invalid_argument(clip_->name + " has no text field " + path);
        // The layout keeps a reference to the field inside the clip and does not own it.
        return FieldLayout(*field);
    }

private:
    std::shared_ptr<rt::MovieClip> clip_;
};

/// The story movies' clips that hold their lines, by the name of the clip in the story texts.
const std::map<std::string, std::string> MOVIE_LINES = {
    {"i1", "i1.box.story_txt"},           {"i2", "i2.box.story_txt"},       {"i3", "i3.box.story_txt"},
    {"moji", "moji.box.story_txt"},       {"moji2", "moji2.box.story_txt"}, {"mokuhyou", "mokuhyou.box.story_txt"},
    {"tegami", "tegami.notice.story_txt"}};

/// The parcel's message, in the first story movie's letter as it stands for the chapter.
class ParcelMessage : public Layout {
public:
    // The message clip is moved to the frame with the chapter's number before a text is laid out,
    // so the field is looked up in that frame's state.
    explicit ParcelMessage(int chapter) : movie_("Pattern_1") {
        movie_.clip().child("nimotu.message.sentence").gotoAndStop(chapter);
    }
    std::vector<std::u32string> lines(std::string_view text) override {
        return movie_.field("nimotu.message.sentence.story_txt").lines(text);
    }
    bool fits(std::u32string_view stretch) const override {
        // field() is not const, hence the cast. Nothing is altered through it: fits() reads the
        // field's format and width and measures in a field of its own.
        return const_cast<ClipFields&>(movie_).field("nimotu.message.sentence.story_txt").fits(stretch);
    }

private:
    ClipFields movie_;
};

TEST_F(LineStarts, NoLineOfTheTutorialBreaksBadly) {
    Typewriter writer(PERSON);
    // These are the scenarios whose lines are checked; a new one has to be added here by its id.
    for (const char* id : {"contact", "catalog", "lupe", "touch", "buy", "bought", "command2", "command3", "command4",
                           "command5", "command6"}) {
        for (const Tutorial::Line& line : Tutorial::scenario(id)) {
            expectGoodBreaks(writer, std::string("the tutorial's ") + id, line.text);
            // The person's box shows two lines, so a third would not be seen along with them.
            EXPECT_LE(writer.lines(line.text).size(), 2u) << line.text;
        }
    }
}

TEST_F(LineStarts, NoParcelMessageOrLineOfTheStoryMoviesBreaksBadly) {
    int parcels = 0;
    int lines = 0;
    for (const MasterRow& row : rowsOf("StoryTextMaster.txt")) {
        const std::string key = row.text(1);
        // The row supplies the key, and the text comes from pro, so what is checked is the text
        // the game looks up.
        const std::string& text = pro.getStoryText(key);
        const std::string where = "StoryTextMaster.txt, " + key;
        if (key.starts_with("parcel.")) {
            // The seven characters of "parcel." are cut off, so "parcel.12" gives chapter 12. A
            // key with no number after the dot would make stoi() throw.
            ParcelMessage message(std::stoi(key.substr(7)));
            expectGoodBreaks(message, where, text);
            ++parcels;
            continue;
        }
        // The key is split at its first dot: "Pattern_0.i2" names the clip Pattern_0 and the part
        // i2, which the map turns into the path "i2.box.story_txt".
        const std::size_t dot = key.find('.');
        const auto line = MOVIE_LINES.find(key.substr(dot + 1));
        // Keys whose second part is not in the map are texts of other displays. Clips that are not
        // among the assets cannot be built, so their lines are passed over too.
        if (line == MOVIE_LINES.end() || !rt::runtime().assets().hasClip(key.substr(0, dot))) continue;
        ClipFields movie(key.substr(0, dot));
        FieldLayout field = movie.field(line->second);
        expectGoodBreaks(field, where, text);
        ++lines;
    }
    EXPECT_EQ(parcels, 29 + 5) << "each chapter's, and the coupons' of the five tool chapters";
    // Since rows may be skipped above, this keeps the test from passing with hardly a line
    // checked.
    EXPECT_GT(lines, 10);
}

TEST_F(LineStarts, NoDescriptionOfAnItemOrAnOrderBreaksBadly) {
    // The clips are kept in variables of their own because the layouts below refer to fields
    // inside them.
    ClipFields reward("NoticeChapterDialog");
    ClipFields notice("Notice");
    ClipFields storage("StorageSPItemMC");
    FieldLayout rewardField = reward.field("dialog._in.flavor_txt");
    FieldLayout noticeField = notice.field("dialog._in.flavor_txt");
    FieldLayout storageField = storage.field("standard.flavor_txt");
    // The same text is laid out in three fields, since each breaks it by its own width and format.
    for (const SPItemData& item : pro.SP_ITEM_DB) {
        const std::string where = "SPItemMaster.txt, " + item.name;
        expectGoodBreaks(rewardField, where + " in the reward dialog", item.flavor);
        expectGoodBreaks(noticeField, where + " in the notice", item.flavor);
        expectGoodBreaks(storageField, where + " in the storage", item.flavor);
    }
    for (const ItemData& treasure : pro.catalogDataBase) {
        expectGoodBreaks(storageField, "CatalogDataMaster.txt, " + treasure.trueName + " in the storage",
                         treasure.flavor);
    }
    ClipFields newOrder("NotifyOrder");
    ClipFields row("OrderListMC");
    FieldLayout newOrderField = newOrder.field("dialog.naiyou_txt");
    FieldLayout rowField = row.field("naiyou_txt");
    // Orders are numbered from 1, and the null after the last one ends the loop.
    for (int index = 1; const OrderProperty* order = pro.ORDER_DB->getData(index); ++index) {
        const std::string where = "OrderListMaster.txt, row " + std::to_string(index);
        expectGoodBreaks(newOrderField, where + " in the new order's notice", order->naiyou);
        expectGoodBreaks(rowField, where + " in its row", order->naiyou);
    }
}

/// Every text field under the object that wraps its text, with its path.
void collectWrappedFields(rt::DisplayObject& object, const std::string& path,
                          std::vector<std::pair<std::string, rt::TextField*>>& found) {
    // Fields that do not wrap have no automatic breaks to judge, and empty ones have no text.
    if (auto* field = dynamic_cast<rt::TextField*>(&object); field && field->wordWrap() && !field->text().empty()) {
        found.emplace_back(path, field);
    }
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object)) {
        // Names are joined on the way down, so a field "a_txt" in the child "dialog" of the clip
        // "Notice" is listed as "Notice.dialog.a_txt".
        for (const auto& child : container->children()) collectWrappedFields(*child, path + "." + child->name, found);
    }
}

TEST_F(LineStarts, NoTextThatAClipHoldsBreaksBadly) {
    int checked = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "assets/clips")) {
        const std::string name = file.path().stem().string();
        if (file.path().extension() != ".json" || !rt::runtime().assets().hasClip(name)) continue;
        // The pointers collected below lead into this clip, so it has to outlive the loop over the
        // fields.
        rt::MovieClip clip(name);
        std::vector<std::pair<std::string, rt::TextField*>> fields;
        collectWrappedFields(clip, name, fields);
        for (const auto& [path, field] : fields) {
            // The lines are passed in because a temporary layout cannot bind to the overload that
            // takes a Layout that is not const.
            expectGoodBreaks(FieldLayout(*field), path, field->text(), FieldLayout(*field).lines(field->text()));
            ++checked;
        }
    }
    // Guards against a run that finds no clip or no wrapped text and so checks nothing.
    EXPECT_GT(checked, 0);
}

/// Breaks that readers met in the game's texts, each where it was shown: no line ends with the first part and the
/// next starts with the second.
TEST_F(LineStarts, TheBreaksThatReadersMetNoLongerHappen) {
    const auto storyText = [this](const char* key) { return pro.getStoryText(key); };
    const auto flavorOf = [this](const char* tag) { return pro.getSPItemDBbyTag(tag)->flavor; };
    ClipFields opening("Pattern_0");
    ClipFields reward("NoticeChapterDialog");
    ClipFields newOrder("NotifyOrder");
    ClipFields row("OrderListMC");
    ClipFields video("DougaNotifyPop");
    FieldLayout openingField = opening.field("i2.box.story_txt");
    FieldLayout rewardField = reward.field("dialog._in.flavor_txt");
    FieldLayout newOrderField = newOrder.field("dialog.naiyou_txt");
    FieldLayout rowField = row.field("naiyou_txt");
    // Each message has a clip of its own, stopped at its own chapter, so the cases can mix them in
    // any order.
    ParcelMessage parcel7(7), parcel8(8), parcel9(9), parcel12(12), parcel20(20), parcel23(23), parcel27(27),
        parcel28(28);
    // A case fails when a line ends with `ends` and the next starts with `starts`. An empty `ends`
    // asks instead whether `starts` stands alone on a line.
    const struct {
        Layout* layout;
        std::string text;
        const char* ends;
        const char* starts;
    } cases[] = {
        {&parcel7, storyText("parcel.7"), "並", "べる"},      {&parcel8, storyText("parcel.8"), "知", "られ"},
        {&parcel9, storyText("parcel.9"), "取っ", "た"},      {&parcel12, storyText("parcel.12"), "さら", "に"},
        {&parcel27, storyText("parcel.27"), "残", "る"},      {&parcel20, storyText("parcel.20"), "気", "に"},
        {&parcel28, storyText("parcel.28"), "と", "き"},      {&parcel9, storyText("parcel.9"), "と", "き"},
        {&parcel23, storyText("parcel.23"), "", "い。"},      {&openingField, storyText("Pattern_0.i2"), "今度", "は"},
        {&rewardField, flavorOf("COMMAND4"), "汚", "れ"},     {&rewardField, flavorOf("MAP2"), "にな", "る"},
        {&rewardField, flavorOf("MAP2"), "店", "構え"},       {&rewardField, flavorOf("COMMAND3"), "ま", "ね"},
        {&rewardField, flavorOf("COMMAND5"), "見えな", "い"}, {&rewardField, flavorOf("MAP3"), "向", "こう"},
        {&rewardField, flavorOf("COMMAND2"), "品", "物"},     {&rewardField, flavorOf("MAP5"), "ある", "はず"},
    };
    for (const auto& [layout, text, ends, starts] : cases) {
        const auto lines = layout->lines(text);
        SCOPED_TRACE(text + ": " + shownLines(lines));
        const std::u32string end = rt::utf8::decode(ends);
        const std::u32string start = rt::utf8::decode(starts);
        // Starts at the second line, since each step looks at the break between a line and the one
        // before it.
        for (std::size_t line = 1; line < lines.size(); ++line) {
            // With "" and "い。" a line that is exactly "い。" fails, while a longer line that begins
            // with it passes.
            const bool lone = end.empty() && lines[line] == start;
            EXPECT_FALSE(lone || (!end.empty() && lines[line - 1].ends_with(end) && lines[line].starts_with(start)))
                << "line " << line + 1;
        }
        expectGoodBreaks(*layout, "", text, lines);
    }
    // The new order's notice, a cleared order's row, and the video failure dialog as the clip holds it.
    for (int index = 1; const OrderProperty* order = pro.ORDER_DB->getData(index); ++index) {
        for (const auto& line : newOrderField.lines(order->naiyou))
            EXPECT_FALSE(line.starts_with(U"物")) << order->naiyou;
        // Only the orders that contain this phrase are laid out in the row, because the stranded
        // ending checked below comes from it.
        if (order->naiyou.find("焼きたい。") == std::string::npos) continue;
        const auto lines = rowField.lines(order->naiyou);
        EXPECT_NE(lines.back(), U"い。") << shownLines(lines);
    }
    auto* message = dynamic_cast<rt::TextField*>(video.clip().findChild("failure_dialog.message_txt"));
    // Stops the test before the pointer is used if the path leads to no text field.
    ASSERT_TRUE(message);
    const auto lines = FieldLayout(*message).lines(message->text());
    EXPECT_NE(lines.back(), U"い。") << shownLines(lines);
    EXPECT_FALSE(lines.back().starts_with(U"ください")) << shownLines(lines);
}

}  // namespace
