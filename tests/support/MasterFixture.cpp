/*
 * Keeps master files in memory as lines of tab-separated cells and writes them out at the end. The
 * constructor lays down the basic rows; later calls append rows, numbered by the lines already in
 * the file, or replace the row of a chapter or shop. The numbers link the files, so the order of
 * the calls decides which number a treasure or order gets.
 */
#include "support/MasterFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "state/Pro.h"

namespace {

constexpr const char* CATALOG = "CatalogDataMaster.txt";
constexpr const char* OBJECTS = "ObjectDataMaster.txt";
// Indexed by category number. Categories count from 1, so the first entry is empty.
constexpr const char* CATEGOLY_TEXTS[] = {"",           "食材", "酒",           "芸術・絵画", "交易品・陶器",
                                          "武具・神器", "宝石", "書物・聖遺物", "コレクター", "薬",
                                          "オーパーツ"};

// Joins the cells with tabs: 1, "a" and 2.5 give "1\ta\t2.5". Doubles keep the stream's six
// significant digits, so 100.0 is written as 100 and 1234567.0 as 1.23457e+06.
template <class First, class... Rest>
std::string line(const First& first, const Rest&... rest) {
    std::ostringstream out;
    out << first;
    ((out << '\t' << rest), ...);
    return out.str();
}

std::string numbered(const char* text, int number) {
    return text + std::to_string(number);
}

}  // namespace

MasterFixture::MasterFixture() {
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        for (int place = 1; place <= Pro::NPC_COUNT; ++place) {
            // Counts on across districts: with three people in each, place 1 of district 2 is row
            // 4.
            const int row = nextRow("NPCMaster.txt");
            files["NPCMaster.txt"].push_back(line(row, area, place, row, numbered("町の人", row), "こんにちは"));
        }
    }
    files["AlbeitMaster.txt"] = {line(1, 1, "ALBEIT_1", "親方", "働かないか", 3, 30)};
    // The empty entry makes writeTo() create the file, with no lines in it.
    files["OrderListMaster.txt"] = {};
    files["HintTemplateMaster.txt"].assign(Pro::CATEGOLY_COUNT, "ITEMNAMEはJOUKEN");
    // The story movies say the shipped lines.
    std::ifstream story(ZARMENIA_SOURCE_DIR "/textfile/StoryTextMaster.txt");
    for (std::string row; std::getline(story, row);) files["StoryTextMaster.txt"].push_back(row);

    for (const char* effect : {"COMMAND1", "COMMAND2", "COMMAND3", "COMMAND4", "COMMAND5", "COMMAND6", "MAP2", "MAP3",
                               "MAP4", "MAP5", "COUPON"}) {
        files["SPItemMaster.txt"].push_back(line(nextRow("SPItemMaster.txt"), "重要アイテム", effect, "説明"));
    }

    // Sized first, because setTarget() replaces an existing row and throws for one that is not
    // there.
    files["ChapterMissionMaster.txt"].resize(Pro::ENDLESS_CHAPTER);
    for (int chapter = 1; chapter <= Pro::ENDLESS_CHAPTER; ++chapter) setTarget(chapter, 0);

    files["ShopDataMaster.txt"].resize(Pro::AREA_COUNT * Pro::SHOP_COUNT);
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        for (int shop = 1; shop <= Pro::SHOP_COUNT; ++shop) {
            setShopWeights(area, shop, "1");
            // The number tells district and shop: shop 3 of district 2 greets with 23.
            files["ShopCharTalkMaster.txt"].push_back(
                line(numbered("いらっしゃい", area * 10 + shop), "毎度", "売り切れ"));
        }
    }
}

int MasterFixture::addTreasure(const Treasure& treasure) {
    const int index = nextRow(CATALOG);
    // The column says the opposite of `inUse`: 0 for a treasure in use, 1 for one that is not.
    const int noUse = treasure.inUse ? 0 : 1;
    // Remembered for writeTo(), which fills up only the categories that never appear here.
    categolies_.push_back(treasure.categoly);
    files[CATALOG].push_back(line(index, noUse, numbered("お宝", index) + "/おたから", treasure.unlock, treasure.value,
                                  treasure.cost, treasure.limit, index, CATEGOLY_TEXTS[treasure.categoly], "説明",
                                  treasure.hints));
    // Pattern 0 is the genuine object and the rest are fakes, so the default of two fakes makes
    // three rows. Object numbers run on over all treasures: after such a first treasure, the
    // second one's genuine object is number 4.
    for (int pattern = 0; pattern <= treasure.fakes; ++pattern) {
        const int row = nextRow(OBJECTS);
        files[OBJECTS].push_back(line(row, index, noUse, 10, 20, 1.5, pattern == 0 ? "TRUE" : "FALSE",
                                      numbered("品", row) + "/color=red", 3, "評価", "手ざわり", "コン", "鉄", 1));
    }
    return index;
}

void MasterFixture::addTreasures(int count, const Treasure& treasure) {
    for (int i = 0; i < count; ++i) addTreasure(treasure);
}

int MasterFixture::addOrder(int wantObject, double reward, int firstChapter) {
    const int index = nextRow("OrderListMaster.txt");
    files["OrderListMaster.txt"].push_back(
        line(index, "-", "依頼", wantObject, 1, "FALSE", firstChapter, reward, 0, "頼む", "まだかい", "ありがとう"));
    return index;
}

void MasterFixture::setTarget(int chapter, int treasure, int area, int shop) {
    // Replaces the whole row, with a fund of 300 for chapter 3. A treasure of 0 means no target.
    // at() throws for a chapter outside 1 to ENDLESS_CHAPTER.
    files["ChapterMissionMaster.txt"].at(chapter - 1) = line(chapter, 3, chapter * 100, 1, 1, treasure, area, shop);
}

void MasterFixture::setShopWeights(int area, int shop, const std::string& weights) {
    // Rows run shop by shop within each district, so shop 1 of district 2 stands at index
    // SHOP_COUNT.
    files["ShopDataMaster.txt"].at((area - 1) * Pro::SHOP_COUNT + shop - 1) = line(area, shop, "店", "店主", weights);
}

void MasterFixture::writeTo(const std::filesystem::path& folder, const std::string& lineEnd) const {
    // The fillers go into a copy, so they take no catalogue numbers from treasures added later,
    // and the fixture can be written again.
    MasterFixture complete = *this;
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        if (std::ranges::count(categolies_, categoly) > 0) continue;
        complete.addTreasure({.categoly = categoly, .fakes = 0, .inUse = false});
    }
    for (const auto& [name, lines] : complete.files) {
        // Binary mode writes `lineEnd` exactly as given on every platform.
        std::ofstream out(folder / name, std::ios::binary);
        for (const std::string& text : lines) out << text << lineEnd;
    }
}
