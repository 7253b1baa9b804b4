/*
 * Holds the fixed tables for districts, chapters and sales, and answers queries on the parsed
 * master records. onCompleteLoader must run first: it has the texts parsed and then sorts the
 * treasures into one lineup per district and category, from which both lineup queries draw. One of
 * them caches its result by chapter, so even a const call can overwrite a list that was handed out
 * earlier. Price factor and genuine rate depend on two districts: the one that sells, and the
 * highest one that carries the treasure.
 */
#include "state/Pro.h"

#include <algorithm>
#include <utility>

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/text/Phrases.h"
#include "state/GameRoot.h"
#include "state/MasterParser.h"
#include "state/TextManager.h"

namespace {

constexpr double PRESSED_DARKENING = 0.3;

/// Both tables go by district, from 1, and then by the highest district that carries the treasure.
constexpr double PRICE_FACTORS[Pro::AREA_COUNT][Pro::AREA_COUNT] = {
    {1, 0.9, 0.85, 0.8, 0.75}, {1, 1, 0.9, 0.85, 0.8}, {1, 1, 1, 0.9, 0.85}, {1, 1, 1, 1, 0.9}, {1, 1, 1, 1, 1}};
// The entries left of the diagonal belong to treasures that the district is too high to carry, so
// the normal lineups do not reach them.
constexpr int GENUINE_RATES[Pro::AREA_COUNT][Pro::AREA_COUNT] = {
    {70, 40, 30, 20, 10}, {50, 50, 40, 30, 20}, {50, 50, 50, 40, 30}, {50, 50, 50, 50, 40}, {50, 50, 50, 50, 50}};
constexpr int GENUINE_RATE_ELSEWHERE = 70;

bool isArea(int areaNo) {
    return areaNo >= 1 && areaNo <= Pro::AREA_COUNT;
}

// Walks down from the top district to the first whose lower bound is not above the chapter.
// Chapter 13 passes 23 and 17 and stops at 12, which is district 3. District 1 is the floor,
// whatever the chapter.
int highestAreaOf(int unlock_chapter) {
    int area = Pro::AREA_COUNT;
    while (area > 1 && Pro::AREA_LOWER_Lvs[area] > unlock_chapter) --area;
    return area;
}

/// A cycle of `length` days from its sale days, each {day, district}.
std::vector<int> cycle(int length, std::initializer_list<std::pair<int, int>> sales) {
    // Days without a sale keep the 0 that the vector starts with. A day must be less than the
    // length, since it is used as an unchecked index.
    std::vector<int> days(length);
    for (const auto& [day, area] : sales) days[day] = area;
    return days;
}

}  // namespace

const std::array<std::string, Pro::CATEGOLY_COUNT + 1> Pro::CATEGOLY_NAME_ARR = {
    "",
    CATEGOLY_STRING_FOOD,
    CATEGOLY_STRING_ALCHOR,
    CATEGOLY_STRING_ART,
    CATEGOLY_STRING_CERAMIC,
    CATEGOLY_STRING_ARMORS,
    CATEGOLY_STRING_JEWELS,
    CATEGOLY_STRING_LEGACY,
    CATEGOLY_STRING_COLLECTOR,
    CATEGOLY_STRING_MEDICINE,
    CATEGOLY_STRING_OOPARTS,
};

const std::array<std::string, Pro::AREA_COUNT + 1> Pro::AREA_NAME = {"",   "スラム街", "市街地",
                                                                     "港", "貴族街",   "闇市場"};

// Chapters not assigned here stay empty, which means no reward.
const std::array<std::string, Pro::ENDLESS_CHAPTER + 1> Pro::CHAPTER_REWARDS = [] {
    std::array<std::string, ENDLESS_CHAPTER + 1> rewards;
    rewards[1] = "COMMAND4";
    rewards[3] = "COMMAND2";
    rewards[7] = "MAP2";
    rewards[9] = "COMMAND3";
    rewards[11] = "COMMAND5";
    rewards[15] = "MAP3";
    rewards[17] = "COMMAND6";
    rewards[21] = "MAP4";
    rewards[26] = "MAP5";
    return rewards;
}();

// Chapters 1 to 9 give 2, 10 to 20 give 3 and 21 to 30 give 4. Chapters that have a reward are
// filled in as well, so this table alone does not tell which of the two applies.
const std::array<int, Pro::LAST_CHAPTER + 1> Pro::CHAPTER_NO_REWARD_COUPON = [] {
    std::array<int, LAST_CHAPTER + 1> coupons{};
    for (int chapter = 1; chapter <= LAST_CHAPTER; ++chapter)
        coupons[chapter] = chapter < 10 ? 2 : chapter < 21 ? 3 : 4;
    return coupons;
}();

const std::array<std::vector<int>, Pro::ENDLESS_CHAPTER + 1> Pro::CHAPTER_SALE_SHUUKI = {
    std::vector<int>(),
    cycle(7, {{3, 1}, {6, 1}}),                            // chapter 1
    cycle(5, {{1, 1}, {3, 1}}),                            // 2
    cycle(5, {{2, 1}, {4, 1}}),                            // 3
    cycle(5, {{1, 1}, {4, 1}}),                            // 4
    cycle(6, {{3, 1}, {5, 1}}),                            // 5
    cycle(5, {{1, 1}, {3, 1}}),                            // 6
    cycle(5, {{2, 1}, {4, 2}}),                            // 7
    cycle(5, {{2, 2}, {4, 1}}),                            // 8
    cycle(5, {{1, 1}, {2, 2}, {4, 1}}),                    // 9
    cycle(6, {{1, 2}, {3, 2}, {5, 1}}),                    // 10
    cycle(6, {{3, 2}, {5, 1}}),                            // 11
    cycle(5, {{2, 2}, {3, 1}}),                            // 12
    cycle(5, {{1, 1}, {3, 2}}),                            // 13
    cycle(5, {{2, 2}, {4, 1}}),                            // 14
    cycle(8, {{1, 2}, {4, 1}, {7, 3}}),                    // 15
    cycle(8, {{2, 3}, {4, 1}, {7, 2}}),                    // 16
    cycle(7, {{1, 2}, {2, 3}, {5, 1}}),                    // 17
    cycle(8, {{2, 3}, {4, 2}, {7, 1}}),                    // 18
    cycle(7, {{1, 1}, {3, 3}, {6, 2}}),                    // 19
    cycle(10, {{2, 2}, {4, 3}, {7, 1}, {9, 4}}),           // 20
    cycle(8, {{1, 3}, {3, 4}, {6, 2}, {7, 1}}),            // 21
    cycle(8, {{1, 4}, {3, 1}, {5, 3}, {7, 2}}),            // 22
    cycle(7, {{1, 3}, {4, 1}, {5, 2}}),                    // 23
    cycle(9, {{2, 4}, {3, 3}, {5, 2}, {8, 1}}),            // 24
    cycle(9, {{1, 1}, {2, 4}, {6, 3}, {8, 2}}),            // 25
    cycle(11, {{1, 4}, {3, 2}, {5, 3}, {7, 1}, {10, 5}}),  // 26
    cycle(10, {{2, 3}, {4, 5}, {6, 1}, {8, 2}, {9, 4}}),   // 27
    cycle(10, {{1, 2}, {3, 5}, {4, 1}, {6, 4}, {8, 3}}),   // 28
    cycle(10, {{1, 3}, {2, 5}, {4, 2}, {7, 1}, {9, 4}}),   // 29
    cycle(11, {{2, 2}, {4, 4}, {6, 1}, {8, 5}, {10, 3}}),  // 30
    cycle(11, {{2, 2}, {4, 4}, {6, 1}, {8, 5}, {10, 3}}),  // 31
};

Pro::Pro(GameRoot& main)
    : displayDifferHeight(main.displaynHeight - GameRoot::stageHeight),
      font_mc(rt::runtime().assets().create("FontMC")),
      main_(main) {}

// Clears the shared pointer only while it still names this table, so that a database set by
// another instance survives.
Pro::~Pro() {
    if (AlbeitData::database == &ALBEIT_DB) AlbeitData::database = nullptr;
}

// The order matters: the parse needs the texts that clearAllText then empties, and the last two
// steps read the records that the parse has made.
void Pro::onCompleteLoader() {
    MasterParser(*this, *main_.textManager).parse();
    AlbeitData::database = &ALBEIT_DB;
    main_.textManager->clearAllText();
    buildBaseLineups();
    keepTermsWhole();
}

/// The names of the treasures, the shops, the tools and the districts are read as one word each.
void Pro::keepTermsWhole() const {
    std::vector<std::string> terms(AREA_NAME.begin(), AREA_NAME.end());
    for (const ItemData& item : catalogDataBase) terms.insert(terms.end(), {item.trueName, item.fakeName});
    for (const auto& area : shopData) {
        // Slot 0 of each district is null, hence the test below.
        for (const ShopData* shop : area) {
            if (shop) terms.insert(terms.end(), {shop->shopName, shop->charName});
        }
    }
    for (const SPItemData& tool : SP_ITEM_DB) terms.push_back(tool.name);
    for (const NPCData& npc : NPC_DB) terms.push_back(npc.name);
    rt::phrases::keepWhole(terms);
}

// A treasure goes into every district whose lower bound it reaches: one that unlocks in chapter 13
// is listed in districts 1 to 3. Treasures out of use are listed too, so each query has to filter
// them out. The lists are appended to, not rebuilt, so this may run only once.
void Pro::buildBaseLineups() {
    for (const ItemData& item : catalogDataBase) {
        for (int area = 1; area <= AREA_COUNT; ++area) {
            if (AREA_LOWER_Lvs[area] <= item.unlock_chapter) BASE_LINEUPS[area][item.categolyNo].push_back(&item);
        }
    }
}

const ChapterMission* Pro::getChapterMissionData(int chapter) const {
    // An empty table gives row 0 and so null; std::clamp would not allow an upper bound below the
    // lower one.
    return CHAPTER_MISSION_DB[std::min(std::max(chapter, 1), CHAPTER_MISSION_DB.rowCount())];
}

const std::string& Pro::getStoryText(std::string_view key) const {
    // The map's transparent comparison looks the key up without making a string of it.
    const auto found = storyTexts_.find(key);
    if (found == storyTexts_.end())
        throw std::out_of_range("StoryTextMaster.txt has no text \"" + std::string(key) + "\"");
    return found->second;
}

const SPItemData* Pro::getSPItemDBbyTag(std::string_view tag) const {
    const auto found = std::ranges::find(SP_ITEM_DB, tag, &SPItemData::effect);
    return found == SP_ITEM_DB.end() ? nullptr : &*found;
}

const Pro::ItemList& Pro::getAreaCategolyLineUps(int area, int categoly, int now_chapter) const {
    // Both at() calls throw for a district or category outside the table, which also covers the
    // unchecked indexing further down.
    CachedLineup& lineup = cacheAreaCategolyLineups_.at(area).at(categoly);
    // A fresh entry has no chapter and so differs from every number, which makes the first call
    // fill it.
    if (lineup.chapter != now_chapter) {
        lineup = {now_chapter, BASE_LINEUPS[area][categoly]};
        std::erase_if(lineup.items, [now_chapter](const ItemData* item) {
            return item->isNoUse || item->unlock_chapter > now_chapter;
        });
    }
    return lineup.items;
}

// In chapter 12 this gives the treasures that unlock in exactly chapter 13. The result is a new
// list, which later calls leave alone.
Pro::ItemList Pro::getAreaCategolyLineupsExtra(int area, int categoly, int chapter) const {
    ItemList items;
    for (const ItemData* item : BASE_LINEUPS.at(area).at(categoly)) {
        if (!item->isNoUse && item->unlock_chapter - 1 == chapter && !item->chapterData) items.push_back(item);
    }
    return items;
}

// A treasure of chapter 13 has 3 as its highest district, so in district 1 its factor is 0.85. An
// unknown district leaves the price as it is.
double Pro::areaPriceHosei(int areaNo, int unlock_chapter) {
    return isArea(areaNo) ? PRICE_FACTORS[areaNo - 1][highestAreaOf(unlock_chapter) - 1] : 1;
}

// The same lookup as for the price: a treasure of chapter 13 is genuine in 30 percent of the cases
// in district 1.
int Pro::areaHonmonoShutugenritsu(int areaNo, int unlock_chapter) {
    return isArea(areaNo) ? GENUINE_RATES[areaNo - 1][highestAreaOf(unlock_chapter) - 1] : GENUINE_RATE_ELSEWHERE;
}

void Pro::toButtonDark(rt::DisplayObject& obj, double brightness) const {
    brightness = std::clamp(brightness, -1.0, 1.0);
    // The pressed look is 0.3 darker but stops at -1: the default -0.3 gives -0.6, while -0.9
    // gives -1.
    main_.setButtonLook(obj, brightness, std::max(brightness - PRESSED_DARKENING, -1.0));
}
