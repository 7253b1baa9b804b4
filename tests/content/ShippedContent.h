#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "state/MasterRow.h"
#include "state/Pro.h"
#include "support/HeadlessGame.h"

/// The game, started on the master files that it ships with.
class ShippedContent : public ::testing::Test, public HeadlessGame {
public:
    /// Every tag of docs/content.md, "" where the object has none.
    using LookTags = std::map<std::string, std::string>;
    static LookTags lookTagsOf(const ObjectData& object);

protected:
    /// The file as it is on disk.
    static std::string bytesOf(const std::string& file);
    static std::vector<MasterRow> rowsOf(const std::string& file);

    /// The first chapter that is played with the desk tool, or with the district open.
    static int firstChapterWithTool(int tool);
    static int firstChapterInArea(int area);

    static bool sellsCategory(const ShopData& shop, int category) {
        return (shop.categoly_bitflg & Pro::BIT_MASK[category]) != 0;
    }
    /// Whether the daily stocking of an open shop can draw the treasure in that chapter.
    bool isOnSale(const ItemData& treasure, int chapter, int area, int shop) const;
    bool isOnSaleAnywhere(const ItemData& treasure, int chapter) const;

    /// As the file spells it.
    std::string touchWordOf(const ObjectData& object) const {
        return objectRows_.at(object.index - 1).text(ObjectData::TOUCH_COLUMN);
    }

    const ObjectData& genuineOf(const ItemData& treasure) const { return *pro.objectPatterns[treasure.index].at(0); }
    std::vector<const ObjectData*> fakesOf(const ItemData& treasure) const;

    const Pro& pro = *launchToTitle().pro;

private:
    const std::vector<MasterRow> objectRows_ = rowsOf("ObjectDataMaster.txt");
};
