/*
 * Checks how master text becomes records and how the records set an item's prices. Text is
 * normalised, split into a table and wrapped as rows, from which the treasure, object, shop and
 * chapter records read numbered cells. Row 0 and cell 0 are blank fillers, so the numbers in the
 * tests count from 1. The item tests then link objects to a catalog of treasures and look at
 * selling, coupons and saving.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "state/MasterRow.h"
#include "state/MasterText.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

/// The cells are separated by "|".
MasterRow row(const std::string& cells) {
    // Row 0 is the filler, so the given cells are found in row 1.
    return MasterRow(MasterText::tokenise(cells, '|').at(1));
}

ItemData treasureWithHints(const std::string& hints) {
    // The hints are appended as they are and must bring their own leading separator; an empty
    // string leaves a row that ends before the hint cells.
    return ItemData(row("1|0|豆|1|100|50|3|1|食材|説明" + hints));
}

// An empty line ends the table and an empty cell ends its row, so whatever follows is dropped. A
// line of mere blanks is different: it gives an empty row and reading goes on.
TEST(MasterText, SplitsRowsAndCells) {
    const struct {
        const char* text;
        MasterText::Table rows;
    } cases[] = {
        {"", {{}}},
        {"a\tb\r\nc\nd\re", {{}, {"", "a", "b"}, {"", "c"}, {"", "d"}, {"", "e"}}},
        {"\xEF\xBB\xBF\n a\r\n\r\n \n", {{}, {"", "a"}}},
        {"a\n\nb", {{}, {"", "a"}}},
        {"a\n\rb", {{}, {"", "a"}}},
        {"a\n  \nb", {{}, {"", "a"}, {""}, {"", "b"}}},
        {"1\t0\t\tx", {{}, {"", "1", "0"}}},
        {"\ta\nb\t", {{}, {""}, {"", "b"}}},
        {"x\n a \t b　", {{}, {"", "x"}, {"", "a ", " b　"}}},
    };
    for (const auto& [text, rows] : cases) {
        EXPECT_EQ(MasterText::tokenise(MasterText::normalise(text)), rows) << text;
    }
}

TEST(MasterRow, ConvertsCells) {
    // Whole numbers are cut towards zero, and "12x" counts as 0 instead of 12. Percentages are cut
    // too: 0.29 times 100 falls just below 29 in binary and gives 28. Cell 11 lies past the end
    // and shows what an absent cell yields.
    const MasterRow cells = row("-2.9|12x|1e3| 7 |0.29|0.57|1|TRUE|True|true");
    EXPECT_THAT((std::array{cells.integer(1), cells.integer(2), cells.integer(3), cells.integer(4), cells.integer(11)}),
                ElementsAre(-2, 0, 1000, 7, 0));
    EXPECT_THAT((std::array{cells.percentage(5), cells.percentage(6), cells.percentage(7), cells.percentage(11)}),
                ElementsAre(28, 56, 100, 0));
    EXPECT_THAT((std::array{cells.flag(8), cells.flag(9), cells.flag(10), cells.flag(11)}),
                ElementsAre(true, true, false, false));
    EXPECT_TRUE(std::isnan(cells.real(11)));
}

TEST(ItemData, ReadsNameCategoryAndSignature) {
    const ItemData jewel(row("47|0|紅玉/こうぎょく|1|100|50|3|1|宝石|説明"));
    EXPECT_EQ(jewel.fakeName, "紅玉");
    EXPECT_EQ(jewel.furigana, "こうぎょく");
    EXPECT_EQ(jewel.categolyNo, 6);
    EXPECT_EQ(jewel.signatureHintNo, 1);

    // The category is matched as a whole: this label only begins like the one above and gets 1,
    // not 6.
    const ItemData plain(row("2|0|豆|1|100|50|3|1|宝石・装飾品|説明"));
    EXPECT_EQ(plain.furigana, "");
    EXPECT_EQ(plain.categolyNo, 1);
    EXPECT_FALSE(plain.isExistSignature);
}

TEST(ItemData, ClosesUpAndPadsItsHints) {
    const ItemData item = treasureWithHints("|0|赤い/色|重い|a dummy/b");
    EXPECT_THAT(item.hints, ElementsAre("", "赤い", "重い", "正ヒント"));
    EXPECT_THAT(item.subHints, ElementsAre("", "色", "仮ヒント(未記載)", "仮ヒント"));
    EXPECT_TRUE(item.existHint(3));

    const ItemData bare = treasureWithHints("");
    EXPECT_THAT(bare.hints, ElementsAre("", "", "", ""));
    EXPECT_FALSE(bare.existHint(1));
}

TEST(ObjectData, ReadsComponentsAndTheTouchWord) {
    const std::string start = "1|1|0|10|20|1.5|TRUE|豆/color=red|3|評価|手ざわり|";
    const ObjectData object(row(start + "プチ|鉄|0.29|銅"));
    EXPECT_EQ(object.trueName, "豆");
    // After the touch word come pairs of name and share. The last name has no share and counts 0,
    // and entry 0 is a blank filler.
    EXPECT_THAT(object.getSeibunList(), ElementsAre(FieldsAre("", 0), FieldsAre("鉄", 28), FieldsAre("銅", 0)));

    const std::tuple<const char*, int, const char*> words[] = {
        {"プチ", 6, ""}, {"ガン", 34, "ono15"}, {"?", 1, "ono10"}};
    for (const auto& [word, number, sound] : words) {
        EXPECT_EQ(ObjectData(row(start + word)).onomatope_no, number);
        EXPECT_EQ(ObjectData(row(start + word)).onomatope_se, sound);
    }

    // The 1 in the third cell outweighs the TRUE further on: such an object is no treasure.
    const ObjectData unused(row("1|1|1|10|20|1.5|TRUE|豆"));
    EXPECT_FALSE(unused.isTresure);
    EXPECT_TRUE(unused.getSeibunList().empty());
}

TEST(ShopData, HasOneDrawEntryPerStartedFivePercent) {
    const ShopData shop(row("1|1|店|店主|0.1|0.22|-0.1|0|0.05"), row("a|b|c"));
    // 0.1 gives two entries and 0.22 gives five, the last for a step only begun. Zero and negative
    // shares give none.
    EXPECT_THAT(shop.getRottaryTable(), ElementsAre(1, 1, 2, 2, 2, 2, 2, 5));
    // The mask names categories to leave out, here the second.
    EXPECT_THAT(shop.getRottaryTable(Pro::BIT_MASK[2]), ElementsAre(1, 1, 5));
    // The negative share still sets its bit although it has no entry in the table; only the zero
    // leaves its bit clear.
    EXPECT_EQ(shop.categoly_bitflg, 0b10111u);
}

TEST(ChapterMission, DividesTheFundByModeAndRoundsHalvesUp) {
    RecordTable<ItemData> catalog;
    const ChapterMission mission(row("1|3|25|1|1|0"), catalog);
    EXPECT_THAT((std::array{mission.getBaseFund(0), mission.getBaseFund(1), mission.getBaseFund(2)}),
                ElementsAre(25, 13, 3));
}

class ItemTest : public testing::Test {
protected:
    // The catalog must be filled before the objects are linked, since linking looks up treasure 1
    // in it.
    ItemTest() {
        catalog.add(treasureWithHints(""));
        genuine.registTresureLink(catalog);
        fake.registTresureLink(catalog);
    }

    RecordTable<ItemData> catalog;
    ObjectData genuine{row("17|1|0|1|1|1|TRUE|豆|7")};
    ObjectData fake{row("18|1|0|1|1|1|FALSE|石|3")};
};

TEST_F(ItemTest, RoundsTheCouponPriceUpOnlyWhileItIsSmall) {
    // A fifth is taken off. Below 1000 the result is rounded up, so 13 gives 10.4 and then 11;
    // from there on it goes to the nearest, so 1253 gives 1002.4 and then 1002.
    const std::pair<double, double> cases[] = {{1, 1},       {2.5, 3},     {5, 4},       {13, 11},     {999, 800},
                                               {1249, 1000}, {1250, 1000}, {1253, 1002}, {1252, 1002}, {1254, 1003}};
    for (const auto& [price, couponPrice] : cases)
        EXPECT_EQ(OBJECT_ITEM(price, &fake).couponValue(), couponPrice) << price;
}

TEST_F(ItemTest, SellsForItsValueOnlyOnceAppraised) {
    EXPECT_EQ(OBJECT_ITEM(50, &genuine).sellValue(), 1);
    // The genuine object sells for the 100 of its linked treasure, the fake for the 3 in its own
    // row.
    EXPECT_EQ(OBJECT_ITEM(50, &genuine, true).sellValue(), 100);
    EXPECT_EQ(OBJECT_ITEM(50, &fake, true).sellValue(), 3);
}

TEST_F(ItemTest, SavesThePriceBeforeTheCoupon) {
    OBJECT_ITEM item(1000, &genuine);
    item.useCoupon();
    item.setTavrinzumi(true);
    EXPECT_EQ(item.price(), 800);
    EXPECT_TRUE(item.isUpdated());
    // The full 1000 is saved beside the coupon flag, so the reduction can be worked out again on
    // loading. Saving also clears the updated mark, which is why it is checked first.
    EXPECT_EQ(item.saveObject(), StoreValue(StoreValue::List{1000, 17, 1, 1}));
    EXPECT_FALSE(item.isUpdated());
    EXPECT_THAT(OBJECT_ITEM::readArrayData(StoreValue::List{"1000", "17", "1", "0"}), FieldsAre(1000, 17, 1, 0));
}

}  // namespace
