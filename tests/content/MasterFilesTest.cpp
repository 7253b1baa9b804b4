/*
 * Checks the shipped master tables, first as raw rows and then as the objects that pro builds from
 * them. The raw checks cover encoding, cell counts, numbering and text lengths. The later ones
 * follow links between treasures, objects, shops, people, orders and chapters, and ask whether a
 * player could reach each of them. Rows, columns and most game numbers count from 1, and many
 * checks compare such a number with a row's position, so inserting or moving a row can break tests
 * that look unrelated.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "content/ShippedContent.h"
#include "platform/text/Utf8.h"

namespace {

using ::testing::AllOf;
using ::testing::Ge;
using ::testing::HasSubstr;
using ::testing::Le;
using ::testing::SizeIs;

using MasterFiles = ShippedContent;

// Cells are numbered from 1, and counting stops at the first number the row does not have. A row
// with cells 1 to 4 returns 4.
int cellCount(const MasterRow& row) {
    int count = 0;
    while (row.has(count + 1)) ++count;
    return count;
}

TEST_F(MasterFiles, AreUtf8AndTheParserDropsNoRowOrCell) {
    for (const char* file : Pro::MASTER_FILES) {
        SCOPED_TRACE(file);
        const std::string bytes = bytesOf(file);
        // A byte order mark would stand in front of the first cell's own text.
        EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
        // The replacement character is the usual sign of bytes that could not be decoded.
        EXPECT_EQ(rt::utf8::decode(bytes).find(U'\uFFFD'), std::u32string::npos);

        const auto rows = rowsOf(file);
        ASSERT_FALSE(rows.empty());
        std::istringstream lines(bytes);
        std::size_t row = 0;
        for (std::string line; std::getline(lines, line); ++row) {
            // This has to stop the test, because rows[row] on the next line would otherwise read
            // past the end.
            ASSERT_LT(row, rows.size()) << "an empty line ends the table early";
            // Tabs separate the cells, so a line with two tabs must give three cells, empty ones
            // included.
            EXPECT_EQ(cellCount(rows[row]), std::ranges::count(line, '\t') + 1) << "row " << row + 1;
        }
    }
}

TEST_F(MasterFiles, RowsHaveTheirColumnsAndNumbers) {
    // Most tables have a fixed width, with equal bounds. Where the bounds differ, rows may leave
    // off cells at the end. `numbered` says that column 1 must hold the row's own position.
    const struct {
        const char* file;
        int fewestCells;
        int mostCells;
        bool numbered;
    } layouts[] = {
        {"CatalogDataMaster.txt", 13, 13, true},  {"ObjectDataMaster.txt", 14, 18, true},
        {"ShopDataMaster.txt", 14, 14, false},    {"ShopCharTalkMaster.txt", 3, 3, false},
        {"OrderListMaster.txt", 12, 12, true},    {"NPCMaster.txt", 6, 6, true},
        {"SPItemMaster.txt", 4, 4, true},         {"AlbeitMaster.txt", 7, 7, true},
        {"ChapterMissionMaster.txt", 6, 8, true}, {"HintTemplateMaster.txt", 1, 1, false},
    };
    for (const auto& layout : layouts) {
        int number = 0;
        for (const MasterRow& row : rowsOf(layout.file)) {
            SCOPED_TRACE(::testing::Message() << layout.file << ", row " << ++number);
            EXPECT_THAT(cellCount(row), AllOf(Ge(layout.fewestCells), Le(layout.mostCells)));
            EXPECT_TRUE(!layout.numbered || row.integer(1) == number);
        }
    }
}

TEST_F(MasterFiles, TextsFitTheScreen) {
    // Lengths are counted in characters on either side of the slash in a cell. A row without a
    // last number puts no limit on the part after the slash.
    const struct {
        const char* file;
        std::vector<int> columns;
        std::size_t beforeSlash;
        std::size_t afterSlash = std::u32string::npos;
    } limits[] = {
        {"CatalogDataMaster.txt", {3}, 10, 16},
        {"CatalogDataMaster.txt", {10}, 48},
        {"CatalogDataMaster.txt", {11, 12, 13}, 18, 18},
        {"ObjectDataMaster.txt", {8}, 10},
        {"ObjectDataMaster.txt", {10, 11}, 30},
        {"ObjectDataMaster.txt", {13, 15, 17}, 6},
        {"ShopDataMaster.txt", {3, 4}, 10},
        {"ShopCharTalkMaster.txt", {1, 2, 3}, 30},
        {"OrderListMaster.txt", {3}, 30},
        {"OrderListMaster.txt", {10, 11, 12}, 40},
        {"NPCMaster.txt", {5}, 10},
        {"NPCMaster.txt", {6}, 40},
        {"SPItemMaster.txt", {2}, 10},
        {"SPItemMaster.txt", {4}, 48},
        {"AlbeitMaster.txt", {4}, 10},
        {"AlbeitMaster.txt", {5}, 40},
        {"HintTemplateMaster.txt", {1}, 48},
    };
    for (const auto& limit : limits) {
        for (const MasterRow& row : rowsOf(limit.file)) {
            for (const int column : limit.columns) {
                const std::string& cell = row.text(column);
                const std::string name = row.name(column);
                // The rest begins one byte after the name, past the slash. When the cell is all
                // name, min() holds the start at the cell's end and the rest is empty: for 6 bytes
                // it is min(7, 6) = 6.
                const std::string rest = cell.substr(std::min(name.size() + 1, cell.size()));
                // Decoding first makes this count characters, not bytes; a kana takes three bytes
                // in UTF-8.
                EXPECT_LE(rt::utf8::decode(name).size(), limit.beforeSlash) << cell;
                EXPECT_LE(rt::utf8::decode(rest).size(), limit.afterSlash) << cell;
                EXPECT_EQ(cell.find_first_of("<>&"), std::string::npos) << "would be read as markup: " << cell;
            }
        }
    }
}

TEST_F(MasterFiles, TheStoryTextsAndTheEndingsLinesKeepToTheirLengths) {
    // Θ only breaks the line.
    const auto length = [](const std::string& text) {
        const std::u32string codes = rt::utf8::decode(text);
        return static_cast<std::size_t>(std::ranges::count_if(codes, [](char32_t code) { return code != U'Θ'; }));
    };
    const std::set<std::string> movieClips = {"i1", "i2", "i3", "moji", "moji2", "mokuhyou", "tegami"};
    for (const MasterRow& row : rowsOf("StoryTextMaster.txt")) {
        const std::string key = row.text(1);
        // For "Pattern_0.i2" this gives "i2", which is one of the movie clips and so has a limit
        // of 40.
        const std::string clip = key.substr(key.find('.') + 1);
        const std::size_t limit = key.starts_with("parcel.")      ? 60
                                  : key.starts_with("retry.tip_") ? 46
                                  : movieClips.contains(clip)     ? 40
                                                                  : std::string::npos;
        // Keys of no listed kind get npos, which no text can exceed.
        EXPECT_LE(length(row.text(2)), limit) << key;
    }
    for (const MasterRow& row : rowsOf("EndingScriptMaster.txt")) EXPECT_LE(length(row.text(4)), 60u) << row.text(4);
}

TEST_F(MasterFiles, EveryCategoryHasAFullBookAndAHintLine) {
    EXPECT_LE(pro.catalogDataBase.rowCount(), Pro::CATALOG_CAPACITY);
    for (int category = 1; category <= Pro::CATEGOLY_COUNT; ++category) {
        SCOPED_TRACE(Pro::CATEGOLY_NAME_ARR[category]);
        EXPECT_THAT(pro.categolyHyoukagakuOrderList[category], SizeIs(15));
        // The hint calls replace these two words in the template, so both must be there for every
        // category.
        EXPECT_THAT(pro.getHintTemplate(category), AllOf(HasSubstr("ITEMNAME"), HasSubstr("JOUKEN")));
    }
}

TEST_F(MasterFiles, EveryTreasureIsOnSaleOnceUnlockedAndHasItsPatterns) {
    for (const ItemData& treasure : pro.catalogDataBase) {
        SCOPED_TRACE(treasure.trueName);
        EXPECT_THAT(treasure.unlock_chapter, AllOf(Ge(1), Le(Pro::LAST_CHAPTER)));
        // The treasure has to be for sale in the very chapter that unlocks it, not just in some
        // later one.
        EXPECT_TRUE(isOnSaleAnywhere(treasure, treasure.unlock_chapter));
        EXPECT_GE(treasure.limit, 1);
        EXPECT_FALSE(treasure.furigana.empty());

        const ObjectData& genuine = genuineOf(treasure);
        EXPECT_TRUE(genuine.isTresure);
        EXPECT_EQ(genuine.trueName, treasure.trueName);
        EXPECT_EQ(genuine.hyoukagaku, treasure.hyoukagaku);
        // The storage shows a found target through the treasure's own image number.
        EXPECT_EQ(treasure.imageNo, genuine.imageNo);
        EXPECT_EQ(treasure.imageNo, treasure.index);

        const auto fakes = fakesOf(treasure);
        EXPECT_THAT(fakes, SizeIs(AllOf(Ge(2u), Le(3u))));
        // The patterns are the genuine object and its fakes, so 2 fakes make 3 patterns and 3 make
        // 4.
        EXPECT_THAT(pro.objectPatterns[treasure.index], SizeIs(fakes.size() + 1));
    }
}

TEST_F(MasterFiles, EveryObjectHasItsOwnNameAndWholeIngredients) {
    std::set<std::string> names;
    for (const ObjectData& object : pro.objectDataTemplates) {
        SCOPED_TRACE(object.trueName);
        EXPECT_TRUE(pro.catalogDataBase.has(object.tresureNo));
        // insert() reports false in `second` when the name is already in the set, which shows up a
        // duplicate at its second object.
        EXPECT_TRUE(names.insert(object.trueName).second) << "an order could mean either object of this name";
        // One minimum covers four values. Weight is multiplied by 100, so 0.01 is the least that
        // passes, while the others must be at least 1.
        EXPECT_GE(std::min({object.height, object.width, object.weight * 100, object.hyoukagaku}), 1);

        int total = 0;
        // The shares are whole percents. In floating point 0.29 * 100 comes out just below 29, so
        // cutting it gives 28 and the total would be 99.
        for (const auto& ingredient : object.getSeibunList()) total += ingredient.per;
        EXPECT_EQ(total, 100) << "shares such as 0.29 are cut to the percent below";
    }
}

TEST_F(MasterFiles, EveryTouchWordIsKnown) {
    for (const MasterRow& row : rowsOf("ObjectDataMaster.txt")) {
        // A record on its own reads an unknown word as the first; the parse refuses it.
        EXPECT_EQ(ObjectData(row).onomatope_no == 1, row.text(12) == "コン") << row.text(12);
    }
}

TEST_F(MasterFiles, TheFirstLessonBuysTheCoffeeOnTheFirstPageOfItsBook) {
    const ObjectData& coffee = *pro.objectDataTemplates[1];
    EXPECT_TRUE(coffee.isTresure);
    EXPECT_THAT(coffee.trueName, HasSubstr("コーヒー豆"));

    const ItemData& treasure = *coffee.getTresureLink();
    EXPECT_EQ(treasure.numbering, 1);
    EXPECT_EQ(treasure.chapterData, nullptr);
    // The three numbers are chapter, area and shop, so the coffee must be on sale in the first
    // shop from the first chapter.
    EXPECT_TRUE(isOnSale(treasure, 1, 1, 1));
}

TEST_F(MasterFiles, EveryDistrictHasItsShopsAndPeople) {
    // Each shop has one row of talk, so the two tables must be equally long.
    EXPECT_EQ(rowsOf("ShopCharTalkMaster.txt").size(), rowsOf("ShopDataMaster.txt").size());
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        SCOPED_TRACE(Pro::AREA_NAME[area]);
        for (int shop = 1; shop <= Pro::SHOP_COUNT; ++shop) {
            ASSERT_NE(pro.shopData[area][shop], nullptr);
            EXPECT_THAT(pro.shopData[area][shop]->getRottaryTable(), SizeIs(20)) << "weights must sum to 1";
            // Looks at the chapter in which the area opens; treasures that reach the shop later do
            // not help here.
            EXPECT_TRUE(std::ranges::any_of(
                pro.catalogDataBase,
                [&](const ItemData& treasure) { return isOnSale(treasure, firstChapterInArea(area), area, shop); }))
                << "shop " << shop << " opens with nothing to sell";
        }
        for (int place = 1; place <= Pro::NPC_COUNT; ++place) {
            const NPCData* person = pro.NPC_AREA_Master[area][place];
            ASSERT_NE(person, nullptr);
            // The order list picks the portrait by the person's number.
            EXPECT_EQ(person->imageNo, person->npcID);
            EXPECT_FALSE(person->myOrders.empty());
        }
    }
}

TEST_F(MasterFiles, EveryOrderCanBeTakenAndFilledFromItsFirstChapter) {
    // The saved completion flags have as many slots as the catalogue.
    EXPECT_THAT(pro.ORDER_DB->getLength() - 1, AllOf(Ge(40), Le(Pro::CATALOG_CAPACITY)));
    for (const MasterRow& row : rowsOf("OrderListMaster.txt")) {
        const OrderProperty& order = *pro.ORDER_DB->getData(row.integer(1));
        SCOPED_TRACE(order.naiyou);
        // Stops before the owner is looked up in NPC_DB below.
        ASSERT_TRUE(pro.NPC_DB.has(order.owner));
        // An order must not appear before the area of the person who gives it is open.
        EXPECT_THAT(order.hasseiChapter,
                    AllOf(Ge(firstChapterInArea(pro.NPC_DB[order.owner]->myAreaNo)), Le(Pro::ENDLESS_CHAPTER)));
        // Zero stands for no special item; any other number must exist in the table.
        EXPECT_TRUE(order.spItemIndex == 0 || pro.SP_ITEM_DB.has(order.spItemIndex));

        // The row names the object by number and again in words, and this catches a change to one
        // without the other.
        EXPECT_EQ(order.wantObject->trueName, row.text(2)) << "the object number and its reminder disagree";
        const ItemData& treasure = *order.wantObject->getTresureLink();
        EXPECT_TRUE(isOnSaleAnywhere(treasure, order.hasseiChapter));
        EXPECT_EQ(treasure.chapterData, nullptr) << "a chapter target leaves the bag when it is appraised";
    }
}

TEST_F(MasterFiles, SpecialItemsStandInTheirFixedRows) {
    std::vector<std::string> effects;
    for (const SPItemData& item : pro.SP_ITEM_DB) effects.push_back(item.effect);
    // Compares both the order and the number of rows, so a new item or a swap fails until the list
    // here is changed too.
    EXPECT_THAT(effects, ::testing::ElementsAre("COMMAND1", "COMMAND2", "COMMAND3", "COMMAND4", "COMMAND5", "COMMAND6",
                                                "MAP2", "MAP3", "MAP4", "MAP5", "COUPON"));
}

TEST_F(MasterFiles, EveryChapterHasANewTargetInAnOpenShop) {
    for (int chapter = 1; chapter <= Pro::LAST_CHAPTER; ++chapter) {
        SCOPED_TRACE(chapter);
        const ChapterMission& mission = *pro.getChapterMissionData(chapter);
        // Chapters 6, 12 and so on expect 2 and the rest 1, but the last chapter is tested first
        // and expects 3 whether or not it divides by 6.
        EXPECT_EQ(mission.moviePattern, chapter == Pro::LAST_CHAPTER ? 3 : chapter % 6 == 0 ? 2 : 1);
        EXPECT_EQ(mission.badPattern, 1);

        // Must stop the test when the list is empty, since targets[0] is read next.
        ASSERT_THAT(mission.targets, SizeIs(1));
        const ItemData& target = *mission.targets[0];
        // Compares addresses: the target must point back to this very mission, not to one with
        // equal values.
        EXPECT_EQ(target.chapterData, &mission);
        EXPECT_EQ(target.unlock_chapter, chapter);
        EXPECT_TRUE(isOnSale(target, chapter, mission.area, mission.shop));
    }
}

TEST_F(MasterFiles, TheLastRowIsTheEndlessChapter) {
    // The lookup number is one more than the chapter number that the row holds.
    const ChapterMission& last = *pro.getChapterMissionData(Pro::ENDLESS_CHAPTER + 1);
    EXPECT_EQ(last.chapter, Pro::ENDLESS_CHAPTER);
    EXPECT_EQ(last.limit, 9999999);
    EXPECT_EQ(last.moviePattern, 0);
    EXPECT_TRUE(last.targets.empty());
}

TEST_F(MasterFiles, JobsPayMoreEveryOtherChapter) {
    // Starting from zero makes the first job's pay positive, and each later one must pay more than
    // the one before.
    double lastReward = 0;
    for (const AlbeitData& job : pro.ALBEIT_DB) {
        SCOPED_TRACE(job.index);
        // Job 1 belongs to chapter 1, job 2 to chapter 3 and job 3 to chapter 5.
        EXPECT_EQ(job.chapter, 2 * job.index - 1);
        EXPECT_EQ(job.image, "ALBEIT_1");
        EXPECT_EQ(job.workTime, 6);
        EXPECT_GT(job.reward, lastReward);
        // A pay of 120 leaves 0 and passes; 125 would leave 5.
        EXPECT_EQ(std::fmod(job.reward, 10), 0) << "pay is cut to tens";
        lastReward = job.reward;
    }
}

}  // namespace
