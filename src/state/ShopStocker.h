#pragma once

#include <array>
#include <memory>
#include <vector>

#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"

class DailyData;
class MyArchives;
class MyFlags;

/// Rolls the day's shop windows and prices into DailyData, and draws the lucky bag.
class ShopStocker {
public:
    ShopStocker(const Pro& pro, DailyData& daily, const MyFlags& flags, const MyArchives& archives)
        : pro_(pro), daily_(daily), flags_(flags), archives_(archives) {}

    /// Empties every window, then stocks the unlocked districts.
    void initStore2();
    /// Four items, of four different treasures where that many are unlocked.
    std::vector<std::shared_ptr<OBJECT_ITEM>> getFukubukuroList() const;

private:
    using Patterns = std::vector<const ObjectData*>;

    struct Slot {
        int area;
        int shop;
        int slot;
    };
    /// A shop whose slots are being visited.
    struct Window {
        int area;
        std::vector<int> drawTable;
        Patterns placed;
        bool hasGenuine = false;
    };
    /// What a treasure could still put into a window.
    struct Candidate {
        const ItemData* treasure = nullptr;
        const ObjectData* genuine = nullptr;
        Patterns fakes;

        bool isDecided() const { return genuine || !fakes.empty(); }
    };

    void resetShop();
    void putChapterTarget();
    void putOrderTargets();
    std::vector<const ShopData*> searchActiveCategolyShops(int categoly) const;
    std::vector<Slot> freeSlots(int area, int shop) const;
    void put(Slot slot, const ObjectData* pattern, double price = 0);
    int saleArea() const;

    void stockShop(const ShopData& shop);
    const ObjectData* drawPattern(Window& window);
    int drawCategoly(Window& window) const;
    Candidate drawCandidate(const Window& window, const Pro::ItemList& lineup) const;
    const ItemData* challenge(const ItemData* first, Pro::ItemList& rest) const;
    const ObjectData* drawGenuineOrFake(const Window& window, const Candidate& candidate);
    const ObjectData* drawFiller(const Window& window, int categoly) const;

    bool isKeptOut(const ItemData* treasure) const;
    bool isAtLimit(const ItemData& treasure) const { return otakaraRyutsuCounter_[treasure.index] >= treasure.limit; }
    /// Null for a treasure without a genuine pattern in use.
    const ObjectData* genuineOf(const ItemData& treasure) const;
    Patterns fakesOf(const ItemData& treasure, const Patterns& except = {}) const;
    Pro::ItemList luckyBagCandidates() const;

    const Pro& pro_;
    DailyData& daily_;
    const MyFlags& flags_;
    const MyArchives& archives_;

    int chapter_ = 0;
    const ItemData* target_ = nullptr;
    /// The genuine copies in today's windows, by catalogue number.
    std::array<int, Pro::CATALOG_CAPACITY + 1> otakaraRyutsuCounter_{};
};
