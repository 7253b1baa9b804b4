/*
 * Gives content tests typed access to the shipped master files, both as raw rows and through the
 * loaded Pro tables. The chapter helpers turn a place in Pro::CHAPTER_REWARDS into a chapter
 * number, and the sale checks combine that number with an area's line-up and a shop's category
 * bits. File paths are built from the source folder, so they do not depend on the working
 * directory.
 */
#include "content/ShippedContent.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "state/MasterText.h"

namespace {

/// What no chapter grants is there from the start.
int chapterAfterReward(const std::string& tag) {
    // The position in the list is the chapter less one: a tag at index 0 gives 1 and a tag at
    // index 3 gives 4. An unlisted tag also gives 1.
    const auto reward = std::ranges::find(Pro::CHAPTER_REWARDS, tag);
    return reward == Pro::CHAPTER_REWARDS.end() ? 1 : static_cast<int>(reward - Pro::CHAPTER_REWARDS.begin()) + 1;
}

}  // namespace

std::string ShippedContent::bytesOf(const std::string& file) {
    std::ifstream in(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "textfile" / file, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<MasterRow> ShippedContent::rowsOf(const std::string& file) {
    const auto table = MasterText::tokenise(MasterText::normalise(bytesOf(file)));
    std::vector<MasterRow> rows;
    // Row 0 is skipped, so result[0] is the table's second line; touchWordOf relies on this when
    // it looks up index - 1.
    for (std::size_t row = 1; row < table.size(); ++row) rows.emplace_back(table[row]);
    return rows;
}

ShippedContent::LookTags ShippedContent::lookTagsOf(const ObjectData& object) {
    LookTags tags = {{"color", ""}, {"front", ""}, {"back", ""}, {"sign", ""}, {"dirt", ""}, {"glow", ""}};
    std::istringstream list(object.lookTags);
    // With "color=red,sign=x" the first pass reads "color" and "red", the second "sign" and "x". A
    // key outside the six above makes at() throw std::out_of_range, so a misspelt tag cannot slip
    // through.
    for (std::string key, value; std::getline(list, key, '=') && std::getline(list, value, ',');) tags.at(key) = value;
    return tags;
}

int ShippedContent::firstChapterWithTool(int tool) {
    return chapterAfterReward("COMMAND" + std::to_string(tool));
}

int ShippedContent::firstChapterInArea(int area) {
    return chapterAfterReward("MAP" + std::to_string(area));
}

bool ShippedContent::isOnSale(const ItemData& treasure, int chapter, int area, int shop) const {
    // The line-up is searched by address, so the treasure must be the element that pro itself
    // holds; an equal copy would not be found.
    const auto& lineup = pro.getAreaCategolyLineUps(area, treasure.categolyNo, chapter);
    return firstChapterInArea(area) <= chapter && sellsCategory(*pro.shopData.at(area).at(shop), treasure.categolyNo) &&
           std::ranges::find(lineup, &treasure) != lineup.end();
}

bool ShippedContent::isOnSaleAnywhere(const ItemData& treasure, int chapter) const {
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        for (int shop = 1; shop <= Pro::SHOP_COUNT; ++shop) {
            if (isOnSale(treasure, chapter, area, shop)) return true;
        }
    }
    return false;
}

std::vector<const ObjectData*> ShippedContent::fakesOf(const ItemData& treasure) const {
    // This is a copy, so the erase leaves the patterns in pro whole.
    auto patterns = pro.objectPatterns[treasure.index];
    std::erase_if(patterns, [](const ObjectData* pattern) { return pattern->isTresure; });
    return patterns;
}
