/*
 * Checks how Pro turns tab-separated master files into linked records, and what it answers from
 * them. Each test fills the masters fixture with rows and calls start(), after which pro() holds
 * the parsed tables; rows must therefore be added before start(). Broken files are tried on a
 * separate Pro, whose MasterDataError must name the file and row. The last tests cover the button
 * shading and the price and rate rules, the latter without starting an app.
 */
#include "StateTest.h"
#include "shell/MyClickManager.h"
#include "state/MasterDataError.h"
#include "state/TextManager.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Reduces records to their index numbers, in the order of the list, so that one ElementsAre checks
// both choice and order.
template <class Record>
std::vector<int> numbersOf(const std::vector<const Record*>& records) {
    std::vector<int> numbers;
    for (const Record* record : records) numbers.push_back(record->index);
    return numbers;
}

using ProTest = StateTest;

TEST_F(ProTest, ParsesAndLinksTheFilesWithAnyLineEnd) {
    masters.addTreasure({.value = 500});
    masters.addTreasure({.value = 20});
    masters.addTreasure({.value = 1, .inUse = false});
    masters.files["ObjectDataMaster.txt"][0] = "1\t1\t0\t1\t1\t1\tFALSE\t偽物\t3\t評価\t手ざわり\tコン";
    masters.files["ObjectDataMaster.txt"][2] = "3\t1\t0\t1\t1\t1\tTRUE\t本物\t3\t評価\t手ざわり\tコン\t\t鉄\t1";
    masters.addOrder(3, 500, 9);
    masters.addOrder(4, 500, 2);
    masters.setTarget(2, 1, 3, 2);
    // The blank third line ends the table as far as the lookups below show: job 2 starts at
    // chapter 3, and chapter 30 still gives job 2, not the job 3 that follows the blank.
    masters.files["AlbeitMaster.txt"] = {"1\t1", "2\t3", "", "3\t4"};

    // The same expectations run for each line end, so a stray "\r" left in a last column would
    // show up here.
    for (const char* lineEnd : {"\r", "\n", "\r\n"}) {
        start(lineEnd);
        // Treasure 2, worth 20, comes before treasure 1, worth 500. Treasure 3 is not in use, so
        // it is missing here, has numbering 0 and does not count towards CATALOG_MAX_LEN.
        EXPECT_THAT(numbersOf(pro().categolyHyoukagakuOrderList[1]), ElementsAre(2, 1));
        EXPECT_EQ(pro().catalogDataBase[1]->numbering, 2);
        EXPECT_EQ(pro().catalogDataBase[2]->page_num, 2);
        EXPECT_EQ(pro().catalogDataBase[3]->numbering, 0);
        EXPECT_EQ(pro().CATALOG_MAX_LEN, 2);

        EXPECT_THAT(numbersOf(pro().objectPatterns[1]), ElementsAre(3, 1, 2));
        EXPECT_THAT(pro().objectPatterns[3], IsEmpty());
        EXPECT_THAT(pro().objectDataTemplates[3]->getSeibunList(), testing::SizeIs(1));

        EXPECT_THAT(numbersOf(pro().NPC_AREA_Master[1][1]->myOrders), ElementsAre(2, 1));
        EXPECT_EQ(pro().ORDER_DB->getLength(), 3);
        EXPECT_EQ(pro().ORDER_DB->getData(1)->title, "<font color='#C0172C'>本物</font>を渡せ");
        EXPECT_EQ(pro().shopData[4][2]->serifu_raiten, "いらっしゃい42");

        EXPECT_EQ(pro().catalogDataBase[1]->chapterData, pro().getChapterMissionData(2));
        // Chapters outside the table are brought to its ends: 0 gives chapter 1, and 40 gives
        // chapter 31.
        EXPECT_EQ(pro().getChapterMissionData(0)->chapter, 1);
        EXPECT_EQ(pro().getChapterMissionData(40)->chapter, 31);
        EXPECT_EQ(pro().getSPItemDBbyTag("COUPON")->index, 11);
        EXPECT_EQ(pro().getSPItemDBbyTag("MAP1"), nullptr);
        EXPECT_EQ(pro().getHintTemplate(10), "ITEMNAMEはJOUKEN");
        for (const auto& [chapter, job] : {std::pair{0, 1}, {2, 1}, {3, 2}, {30, 2}}) {
            EXPECT_EQ(AlbeitData::getChapterAlbeitData(chapter)->index, job);
        }
        // Once the tables are built, the text manager has no text left for the file.
        EXPECT_EQ(app().textManager->getLoadText("NPCMaster.txt"), "");
    }
}

TEST_F(ProTest, NamesTheFileAndRowOfWhatDoesNotFit) {
    masters.addTreasure({});
    masters.addOrder(1);
    start();

    // Each case replaces one whole line, with rows counted from 1, and names a piece of text that
    // the error must contain. An empty replacement stands for a row that is absent.
    const struct {
        std::string file;
        int row;
        const char* replacement;
        const char* problem;
    } cases[] = {
        {"NPCMaster.txt", 1, "1\t6\t1", "district 6"},
        {"NPCMaster.txt", 1, "1\t0\t1", "district 0"},
        {"NPCMaster.txt", 2, "2\t1\t4", "place 4"},
        {"NPCMaster.txt", 2, "2\t1\t0", "place 0"},
        {"NPCMaster.txt", 6, "6\t2\t2\t6\t町の人\tやあ", "district 2, place 2 has townsperson 5 already"},
        {"NPCMaster.txt", 15, "", "without a townsperson at district 5, place 3"},
        {"SPItemMaster.txt", 2, "2\t道具\tCOMMAND7", "tool 7"},
        {"SPItemMaster.txt", 3, "4\t道具\tCOMMAND3", "not the row number"},
        {"ObjectDataMaster.txt", 2, "2\t99\t1", "treasure 99"},
        {"ObjectDataMaster.txt", 2, "2\t1\t0\t1\t1\t1\tTRUE", "name"},
        {"ObjectDataMaster.txt", 2, "2\t1\t0\t1\t1\t1\tTRUE\t品\t3\t評価\t手\tポコ",
         "column 12 \"ポコ\" is no touch word"},
        {"ObjectDataMaster.txt", 2, "2\t1\t0\t1\t1\t1\tTRUE\t品\t3\t評価\t手", "column 12 is missing"},
        {"CatalogDataMaster.txt", 1, "1\t0\t宝\t1\t1\t1\t1\t1\t宝石・装飾品",
         "column 9 \"宝石・装飾品\" is no category"},
        {"CatalogDataMaster.txt", 1, "1\t0\t宝\t1\t1\t1\t1\t1", "column 9 is missing"},
        {"ShopDataMaster.txt", 4, "2\t4", "shop 4"},
        {"ShopDataMaster.txt", 4, "1\t1", "already"},
        {"ShopCharTalkMaster.txt", 15, "", "missing"},
        {"OrderListMaster.txt", 1, "1\t-\t依頼\t99\t1", "object 99"},
        {"OrderListMaster.txt", 1, "1\t-\t依頼\t1\t99", "townsperson 99"},
        {"ChapterMissionMaster.txt", 5, "5\t3\t100\t1\t1\t99\t1\t1", "treasure 99"},
        {"ChapterMissionMaster.txt", 5, "5\t3\t100\t1\t1\t1", "district 0"},
        {"AlbeitMaster.txt", 1, "", "missing or empty"},
        {"HintTemplateMaster.txt", 10, "", "missing"},
    };
    // Loads the files into a Pro of its own, so the one in the app keeps its tables. An empty
    // result means that nothing was thrown; an exception of another type leaves the lambda and
    // fails the test.
    const auto errorOf = [this](const MasterFixture& broken) -> std::string {
        broken.writeTo(settings.installDir / "textfile");
        for (const char* file : Pro::MASTER_FILES) app().textManager->addFile(file);
        try {
            Pro(app()).onCompleteLoader();
            return "";
        } catch (const MasterDataError& error) {
            return error.what();
        }
    };
    for (const auto& [file, row, replacement, problem] : cases) {
        // A fresh copy for each case keeps the damage to a single line, so the reported row can
        // come from that line alone.
        MasterFixture broken = masters;
        broken.files[file][row - 1] = replacement;
        EXPECT_THAT(errorOf(broken), AllOf(HasSubstr(file + ", row " + std::to_string(row) + ":"), HasSubstr(problem)));
    }

    MasterFixture withoutFood = masters;
    // The only treasure moves to another category, which leaves category 1 empty.
    withoutFood.files["CatalogDataMaster.txt"][0] = "1\t0\t酒\t1\t1\t1\t1\t1\t酒";
    EXPECT_THAT(errorOf(withoutFood), HasSubstr("category 1"));
    // With the treasure already there, this makes one more than the capacity.
    masters.addTreasures(Pro::CATALOG_CAPACITY, {});
    EXPECT_THAT(errorOf(masters), HasSubstr("CatalogDataMaster.txt, row 201:"));
}

TEST_F(ProTest, LineupsFollowTheChapterAndTheDistrict) {
    // Treasures 1 to 4 unlock at chapters 3, 4, 5 and 5. In district 1, chapter 3 offers treasure
    // 1 and chapter 4 adds treasure 2; treasures 3 and 4 belong to district 2.
    for (const int unlock : {3, 4, 5, 5}) masters.addTreasure({.unlock = unlock});
    masters.addTreasure({.unlock = 5, .inUse = false});
    masters.setTarget(5, 4);
    start();

    EXPECT_THAT(numbersOf(pro().getAreaCategolyLineUps(1, 1, 3)), ElementsAre(1));
    EXPECT_THAT(numbersOf(pro().getAreaCategolyLineUps(1, 1, 4)), ElementsAre(1, 2));
    EXPECT_THAT(numbersOf(pro().getAreaCategolyLineUps(2, 1, 9)), ElementsAre(3, 4));
    // The extra line-up at chapter 4 looks ahead to treasure 3, which unlocks at 5. It leaves out
    // treasure 4, a chapter's target, and treasure 5, which is not in use.
    EXPECT_THAT(numbersOf(pro().getAreaCategolyLineupsExtra(1, 1, 4)), ElementsAre(3));
}

TEST_F(ProTest, ADarkButtonIsPressedDarkerStillButNotPastBlack) {
    masters.addTreasure({});
    start();
    auto& button = app().addNew<rt::Sprite>();
    button.graphics.beginFill(0xFFFFFF);
    button.graphics.drawRect(0, 0, 100, 100);
    app().myClickManager->addEventListener(button, [] {});

    // Records the colour transform for a brightness, to compare with later. The last call uses 0,
    // so the button is back to normal before toButtonDark.
    const auto lookOf = [&](double brightness) {
        app().myClickManager->setDefaultMeido(button, brightness);
        return button.colorTransform();
    };
    const auto dark = lookOf(-0.9);
    const auto black = lookOf(-1);
    const auto normal = lookOf(0);

    pro().toButtonDark(button, -0.9);
    EXPECT_EQ(button.colorTransform(), dark);
    // Pressing darkens the button further, but from -0.9 the result stops at -1, which is plain
    // black.
    driver->press({50, 50});
    EXPECT_EQ(button.colorTransform(), black);
    driver->release({50, 50});
    pro().toButtonNormal(button);
    EXPECT_EQ(button.colorTransform(), normal);
}

TEST(ProRules, PricesAndGenuineRatesStepWithTheUnlockChapter) {
    // The rows sit on both sides of each step: in area 1, unlock chapter 4 gives factor 1 and rate
    // 70, 5 gives 0.9 and 40, and 12 gives 0.85 and 30. Factors are compared exactly, not within a
    // tolerance.
    const std::tuple<int, int, double, int> cases[] = {
        {1, 4, 1, 70},  {1, 5, 0.9, 40},  {1, 11, 0.9, 40}, {1, 12, 0.85, 30}, {2, 17, 0.85, 30},
        {4, 22, 1, 50}, {4, 23, 0.9, 40}, {5, 30, 1, 50},   {6, 1, 1, 70},     {1, -1, 1, 70}};
    for (const auto& [area, unlock, factor, rate] : cases) {
        EXPECT_EQ(Pro::areaPriceHosei(area, unlock), factor) << area << " " << unlock;
        EXPECT_EQ(Pro::areaHonmonoShutugenritsu(area, unlock), rate) << area << " " << unlock;
    }
}

}  // namespace
