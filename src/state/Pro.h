#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/AlbeitData.h"
#include "state/ChapterMission.h"
#include "state/ItemData.h"
#include "state/NPCData.h"
#include "state/ObjectData.h"
#include "state/OrderMaster.h"
#include "state/SPItemData.h"
#include "state/ShopData.h"

namespace rt {
class DisplayObject;
}

class GameRoot;

/// The fixed rules of the game and the records of its master files. Every table counts from 1 and leaves slot 0
/// empty. Only the parse writes to them.
class Pro {
public:
    using ItemList = std::vector<const ItemData*>;

    static constexpr int AREA_COUNT = 5;
    static constexpr int SHOP_COUNT = 3;  ///< in a district
    static constexpr int NPC_COUNT = 3;   ///< in a district
    static constexpr int SLOT_COUNT = 6;  ///< in a shop window
    static constexpr int COMMAND_COUNT = 6;
    static constexpr int CATEGOLY_COUNT = 10;
    static constexpr int CATALOG_CAPACITY = 200;
    static constexpr int LAST_CHAPTER = 30;  ///< the last with a target and a deadline
    static constexpr int ENDLESS_CHAPTER = 31;

    static constexpr int DAYSTART_HOUR = 10;
    static constexpr int DAYEND_HOUR = 21;
    static constexpr double COUPON_WARIBIKI = 0.2;
    static constexpr const char* TRUE_COLOR = "#858585";
    static constexpr const char* FAKE_COLOR = "#259DA1";
    static constexpr int CM_REWARD_COOL_SEC = 300;
    static constexpr int CM_REWARD_GEMS = 10;
    static constexpr int POSTPONE_DAY_COST = 10;
    static constexpr int FUKUBUKURO_COST = 7;
    static constexpr int RAISE_SELL_COST = 10;
    static constexpr int HINT_COST = 1;

    /// Entry i is bit i, counted from 1.
    static constexpr std::array<std::uint32_t, 33> BIT_MASK = [] {
        std::array<std::uint32_t, 33> masks{};
        for (int i = 1; i <= 32; ++i) masks[i] = 1u << (i - 1);
        return masks;
    }();

    static constexpr int CATEGOLY_FOOD = 1;
    static constexpr int CATEGOLY_ALCHOR = 2;
    static constexpr int CATEGOLY_ART = 3;
    static constexpr int CATEGOLY_CERAMIC = 4;
    static constexpr int CATEGOLY_ARMORS = 5;
    static constexpr int CATEGOLY_JEWELS = 6;
    static constexpr int CATEGOLY_LEGACY = 7;
    static constexpr int CATEGOLY_COLLECTOR = 8;
    static constexpr int CATEGOLY_MEDICINE = 9;
    static constexpr int CATEGOLY_OOPARTS = 10;
    static constexpr const char* CATEGOLY_STRING_FOOD = "食材";
    static constexpr const char* CATEGOLY_STRING_ALCHOR = "酒";
    static constexpr const char* CATEGOLY_STRING_ART = "芸術・絵画";
    static constexpr const char* CATEGOLY_STRING_CERAMIC = "交易品・陶器";
    static constexpr const char* CATEGOLY_STRING_ARMORS = "武具・神器";
    static constexpr const char* CATEGOLY_STRING_JEWELS = "宝石・装飾品";
    static constexpr const char* CATEGOLY_STRING_LEGACY = "書物・聖遺物";
    static constexpr const char* CATEGOLY_STRING_COLLECTOR = "収集品";
    static constexpr const char* CATEGOLY_STRING_MEDICINE = "薬";
    static constexpr const char* CATEGOLY_STRING_OOPARTS = "オーパーツ";
    static const std::array<std::string, CATEGOLY_COUNT + 1> CATEGOLY_NAME_ARR;
    static const std::array<std::string, AREA_COUNT + 1> AREA_NAME;

    /// The effect tag of the special item that clearing a chapter grants; empty for none.
    static const std::array<std::string, ENDLESS_CHAPTER + 1> CHAPTER_REWARDS;
    /// The coupons that a chapter grants in place of a reward.
    static const std::array<int, LAST_CHAPTER + 1> CHAPTER_NO_REWARD_COUPON;
    /// Each chapter's cycle of days, from its first: the district on sale, or 0.
    static const std::array<std::vector<int>, ENDLESS_CHAPTER + 1> CHAPTER_SALE_SHUUKI;
    /// A district carries the treasures that unlock in this chapter or later.
    static constexpr std::array<int, AREA_COUNT + 1> AREA_LOWER_Lvs = {0, 0, 5, 12, 17, 23};

    static constexpr std::array<const char*, 11> MASTER_FILES = {
        "ObjectDataMaster.txt",   "CatalogDataMaster.txt",  "ShopDataMaster.txt", "OrderListMaster.txt",
        "ShopCharTalkMaster.txt", "SPItemMaster.txt",       "NPCMaster.txt",      "ChapterMissionMaster.txt",
        "AlbeitMaster.txt",       "HintTemplateMaster.txt", "StoryTextMaster.txt"};

    explicit Pro(GameRoot& main);
    Pro(const Pro&) = delete;
    ~Pro();

    /// Parses the texts of the root's TextManager, once, and empties them. Throws MasterDataError.
    void onCompleteLoader();

    /// The chapter is clamped to the table.
    const ChapterMission* getChapterMissionData(int chapter) const;
    /// Null when no special item has that effect.
    const SPItemData* getSPItemDBbyTag(std::string_view tag) const;
    /// Holds the placeholders "ITEMNAME" and "JOUKEN".
    const std::string& getHintTemplate(int categoly) const { return hintTemplates_.at(categoly); }
    /// A text of the story movies by its key ("parcel.3"); `Θ` in it has become a line break. Throws
    /// std::out_of_range naming a key that the file does not hold.
    const std::string& getStoryText(std::string_view key) const;

    /// The treasures of a category that a district offers in a chapter. The list holds until that district and
    /// category are asked for another chapter.
    const ItemList& getAreaCategolyLineUps(int area, int categoly, int now_chapter) const;
    /// Those that it will first offer in the next chapter, without the chapter targets.
    ItemList getAreaCategolyLineupsExtra(int area, int categoly, int chapter) const;
    /// The price factor, and the genuine rate in percent, of a treasure in a district.
    static double areaPriceHosei(int areaNo, int unlock_chapter);
    static int areaHonmonoShutugenritsu(int areaNo, int unlock_chapter);

    /// The looks of a button that is registered with the touch manager. A dark button still reacts.
    void toButtonDark(rt::DisplayObject& obj, double brightness = -0.3) const;
    void toButtonNormal(rt::DisplayObject& obj) const { toButtonDark(obj, 0); }

    RecordTable<ItemData> catalogDataBase;
    /// By category: its treasures in use, cheapest first, which is the page order of its book.
    std::array<ItemList, CATEGOLY_COUNT + 1> categolyHyoukagakuOrderList;
    int CATALOG_MAX_LEN = 0;
    RecordTable<ObjectData> objectDataTemplates;
    /// By catalogue number: the treasure's patterns in use, the genuine one first.
    std::array<std::vector<const ObjectData*>, CATALOG_CAPACITY + 1> objectPatterns;
    /// By district, then shop.
    std::array<std::array<const ShopData*, SHOP_COUNT + 1>, AREA_COUNT + 1> shopData{};
    std::unique_ptr<const OrderMaster> ORDER_DB;
    RecordTable<NPCData> NPC_DB;
    /// By district, then place in the street; null where nobody stands.
    std::array<std::array<const NPCData*, NPC_COUNT + 1>, AREA_COUNT + 1> NPC_AREA_Master{};
    RecordTable<SPItemData> SP_ITEM_DB;
    RecordTable<AlbeitData> ALBEIT_DB;

    /// How much taller the logical display is than the stage.
    const int displayDifferHeight;
    const std::shared_ptr<rt::DisplayObject> font_mc;

private:
    friend class MasterParser;

    struct CachedLineup {
        std::optional<int> chapter;
        ItemList items;
    };
    template <class T>
    using ByAreaAndCategoly = std::array<std::array<T, CATEGOLY_COUNT + 1>, AREA_COUNT + 1>;

    void buildBaseLineups();
    void keepTermsWhole() const;

    GameRoot& main_;
    RecordTable<ShopData> shops_;
    RecordTable<ChapterMission> CHAPTER_MISSION_DB;
    std::array<std::string, CATEGOLY_COUNT + 1> hintTemplates_;
    std::map<std::string, std::string, std::less<>> storyTexts_;
    ByAreaAndCategoly<ItemList> BASE_LINEUPS;
    mutable ByAreaAndCategoly<CachedLineup> cacheAreaCategolyLineups_;
};
