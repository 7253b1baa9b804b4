/*
 * Restocks the shop windows and draws the lucky bags. A stocking clears the windows, makes the
 * fixed placements (tutorial item, chapter target, ordered objects) and then fills the slots still
 * free in the open districts, shop by shop. The slot status links these steps: what one has
 * filled, the later ones leave alone. Within a shop, a Window carries the draw table, the patterns
 * placed so far and whether one of them was genuine, so earlier slots steer later draws. Lucky
 * bags are drawn separately and change neither windows nor counters.
 */
#include "state/ShopStocker.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "state/DailyData.h"
#include "state/MyArchives.h"
#include "state/MyFlags.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"

namespace {

/// The status of a slot that the stocking has not come to yet.
constexpr int SLOT_FREE = DailyData::SLOT_SOLD;
constexpr int TUTORIAL_OBJECT = 1;
constexpr double TUTORIAL_PRICE = 5;
constexpr double SALE_FACTOR = 0.8;
/// Before this chapter no chapter target is imitated or stocked out of turn.
constexpr int FIRST_CHAPTER_WITH_DECOYS = 3;
constexpr int SECOND_CANDIDATE_PERCENT = 49;
constexpr std::size_t LUCKY_BAG_SIZE = 4;

// With 49, the rolls 1 to 49 succeed and 50 to 100 fail.
bool chance(int percent) {
    return MyUtil::xGetRandom(1, 100) <= percent;
}

/// Of a list that is not empty.
template <class T>
T anyOf(const std::vector<T>& list) {
    return list[MyUtil::xGetRandom(0, static_cast<int>(list.size()) - 1)];
}

template <class T>
T takeLast(std::vector<T>& list) {
    const T last = list.back();
    list.pop_back();
    return last;
}

bool contains(const std::vector<const ObjectData*>& patterns, const ObjectData* pattern) {
    return std::ranges::find(patterns, pattern) != patterns.end();
}

/// A fake costs what the treasure that it imitates costs.
double shopPrice(const ItemData& treasure, int area, double saleFactor) {
    // Rounding up first keeps a small positive price at 1 or more; 0 would read as not priced yet
    // in stockShop.
    const double price =
        std::ceil(treasure.base_cost * Pro::areaPriceHosei(area, treasure.unlock_chapter) * saleFactor);
    // The step grows with the price, and the result is rounded down to it: 12,750 becomes 12,700,
    // and 255 becomes 250.
    const double step = price > 100'000 ? 1000 : price > 10'000 ? 100 : price > 100 ? 10 : 1;
    return std::floor(price / step) * step;
}

/// The longer a treasure has been around, the likelier it is genuine.
int luckyBagGenuinePercent(int chaptersSinceUnlock) {
    // The first bound that is exceeded wins, so the bounds must stay in descending order. Seven
    // chapters exceed 6 and give 10 percent; exactly one chapter exceeds none and gives 2.
    constexpr std::pair<int, int> STEPS[] = {{10, 20}, {8, 15}, {6, 10}, {4, 5}, {2, 4}, {1, 3}};
    for (const auto& [above, percent] : STEPS) {
        if (chaptersSinceUnlock > above) return percent;
    }
    return 2;
}

}  // namespace

void ShopStocker::initStore2() {
    chapter_ = daily_.chapter();
    const auto& targets = pro_.getChapterMissionData(chapter_)->targets;
    // The mission lookup clamps its chapter, so the endless chapter may be given the targets of an
    // earlier one; the chapter test keeps those out.
    target_ = chapter_ <= Pro::LAST_CHAPTER && !targets.empty() ? targets.front() : nullptr;

    resetShop();
    // This goes first because it needs one particular slot, while the placements after it choose
    // among those left free.
    if (!(flags_.tutorialFlg() & TutorialFlags::HOW_TO_COMMAND1)) {
        put({1, 1, 1}, pro_.objectDataTemplates[TUTORIAL_OBJECT], TUTORIAL_PRICE);
    }
    putChapterTarget();
    putOrderTargets();

    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        if (!daily_.area_kaihou_flgs[area]) continue;
        // The factor has to be set before the district's shops are stocked, since stockShop prices
        // with it.
        daily_.SALE_KEISU[area] = area == saleArea() ? SALE_FACTOR : 1;
        for (int shop = 1; shop <= Pro::SHOP_COUNT; ++shop) stockShop(*pro_.shopData[area][shop]);
    }
}

void ShopStocker::resetShop() {
    for (auto& district : daily_.storeLineups) {
        for (auto& window : district) {
            for (auto& item : window) {
                // The slot is emptied before the item is disposed of, and the returned pointer
                // keeps the item alive until dispose has finished.
                if (item) std::exchange(item, nullptr)->dispose();
            }
        }
    }
    // freeSlots and stockShop rely on this reset leaving every slot at SLOT_FREE.
    daily_.storeLineupStatus = {};
    otakaraRyutsuCounter_ = {};
}

int ShopStocker::saleArea() const {
    // The clamp also avoids entry 0, whose empty cycle would make the modulo below divide by zero.
    const auto& cycle = Pro::CHAPTER_SALE_SHUUKI[std::clamp(chapter_, 1, Pro::ENDLESS_CHAPTER)];
    // In chapter 1 the cycle has 7 days, so a day count of 10 falls on day 3 and puts district 1
    // on sale. On other days the result is 0, which matches no district.
    return cycle[daily_.chapterDayCount() % cycle.size()];
}

// Fixed placements

void ShopStocker::putChapterTarget() {
    if (!target_) return;
    // A target that was found still counts against its daily limit.
    ++otakaraRyutsuCounter_[target_->index];
    if (daily_.chapterMissionTasseiFlg() & Pro::BIT_MASK[1]) return;

    // Only the tutorial's item comes before, so there is room for both.
    auto slots = Utility::shuffle(freeSlots(target_->chapterData->area, target_->chapterData->shop));
    // takeLast removes the slot it returns, so the genuine piece and the fake cannot land in the
    // same one.
    if (const ObjectData* genuine = genuineOf(*target_)) put(takeLast(slots), genuine);
    const Patterns fakes = fakesOf(*target_);
    if (chapter_ >= FIRST_CHAPTER_WITH_DECOYS && !fakes.empty()) put(takeLast(slots), anyOf(fakes));
}

void ShopStocker::putOrderTargets() {
    // The free slots are collected anew for each order, because the placement before may have used
    // one up. The draw is among slots, not shops, so a shop with more room is more likely to get
    // the object.
    for (const ObjectData* wanted : daily_.getOrderTargetList()) {
        std::vector<Slot> slots;
        for (const ShopData* shop : searchActiveCategolyShops(wanted->getTresureLink()->categolyNo)) {
            std::ranges::copy(freeSlots(shop->area, shop->index), std::back_inserter(slots));
        }
        // With no room anywhere the order waits for another day.
        if (!slots.empty()) put(anyOf(slots), wanted);
    }
}

std::vector<const ShopData*> ShopStocker::searchActiveCategolyShops(int categoly) const {
    std::vector<const ShopData*> shops;
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        if (!daily_.area_kaihou_flgs[area]) continue;
        for (const ShopData* shop : pro_.shopData[area]) {
            // Slot 0 of a district holds no shop, hence the null test.
            if (shop && (shop->categoly_bitflg & Pro::BIT_MASK[categoly])) shops.push_back(shop);
        }
    }
    return shops;
}

std::vector<ShopStocker::Slot> ShopStocker::freeSlots(int area, int shop) const {
    std::vector<Slot> slots;
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
        if (daily_.storeLineupStatus[area][shop][slot] == SLOT_FREE) slots.push_back({area, shop, slot});
    }
    return slots;
}

// Null marks the slot as empty rather than free, so it counts as dealt with and is not drawn for
// again.
void ShopStocker::put(Slot at, const ObjectData* pattern, double price) {
    if (pattern) daily_.storeLineups[at.area][at.shop][at.slot] = std::make_shared<OBJECT_ITEM>(price, pattern);
    daily_.storeLineupStatus[at.area][at.shop][at.slot] = pattern ? DailyData::SLOT_ON_SALE : DailyData::SLOT_EMPTY;
}

// The rest of a window

void ShopStocker::stockShop(const ShopData& shop) {
    Window window{shop.area, shop.getRottaryTable()};
    // The slots are visited in random order, so the first genuine item, which needs no luck, is
    // not tied to one place in the window.
    for (const int position : Utility::shuffle(Utility::createIndexArray(Pro::SLOT_COUNT))) {
        const int slot = position + 1;
        if (daily_.storeLineupStatus[shop.area][shop.index][slot] == SLOT_FREE) {
            put({shop.area, shop.index, slot}, drawPattern(window));
        }
        // Slots filled by the fixed placements pass through here too, so their patterns count as
        // placed and they are priced if need be.
        const auto& item = daily_.storeLineups[shop.area][shop.index][slot];
        if (!item) continue;
        window.placed.push_back(item->objectData());
        if (item->objectData()->isTresure) window.hasGenuine = true;
        // A price of 0 stands for not priced yet; the tutorial item therefore keeps its 5.
        if (item->price() == 0)
            item->setPrice(shopPrice(*item->tresureData(), shop.area, daily_.SALE_KEISU[shop.area]));
    }
}

// Draws in stages: a category by weight, a treasure within it, then genuine or fake. If that
// yields nothing, a filler of the same category is tried, and null leaves the slot empty.
const ObjectData* ShopStocker::drawPattern(Window& window) {
    const int categoly = drawCategoly(window);
    if (categoly == 0) return nullptr;
    const Candidate candidate = drawCandidate(window, pro_.getAreaCategolyLineUps(window.area, categoly, chapter_));
    const ObjectData* pattern = candidate.isDecided() ? drawGenuineOrFake(window, candidate) : nullptr;
    return pattern ? pattern : drawFiller(window, categoly);
}

/// 0 when the district has nothing yet of any category that the shop sells.
int ShopStocker::drawCategoly(Window& window) const {
    while (!window.drawTable.empty()) {
        const int categoly = anyOf(window.drawTable);
        if (!pro_.getAreaCategolyLineUps(window.area, categoly, chapter_).empty()) return categoly;
        // Removes all entries of the category from the window's own table, so the shop's later
        // slots do not draw it either. Each failed round shortens the table, which ends the loop.
        std::erase(window.drawTable, categoly);
    }
    return 0;
}

ShopStocker::Candidate ShopStocker::drawCandidate(const Window& window, const Pro::ItemList& lineup) const {
    // Works on a shuffled copy that shrinks with each try, so no treasure comes up twice for the
    // same slot.
    for (Pro::ItemList rest = Utility::shuffle(lineup); !rest.empty();) {
        const ItemData* treasure = takeLast(rest);
        if (isKeptOut(treasure)) continue;
        if (!rest.empty()) treasure = challenge(treasure, rest);

        Candidate candidate{treasure, genuineOf(*treasure), fakesOf(*treasure, window.placed)};
        // The daily limit gives way while the shop has no genuine item yet. Otherwise a treasure
        // at its limit can only appear as a fake.
        const bool heldBack = isAtLimit(*treasure) && !window.hasGenuine;
        if (heldBack || contains(window.placed, candidate.genuine)) candidate.genuine = nullptr;
        if (candidate.isDecided()) return candidate;
    }
    return {};
}

/// Lets the next treasure compete, which favours the newer ones and, in the endless chapter, those not yet found.
const ItemData* ShopStocker::challenge(const ItemData* first, Pro::ItemList& rest) const {
    // isKeptOut need not be asked here: past the last chapter there is no target, and the rule for
    // early chapters no longer applies.
    if (chapter_ > Pro::LAST_CHAPTER) {
        const ItemData* second = takeLast(rest);
        return archives_.getFoundTresureFlg(second->index) == 0 ? second : first;
    }
    if (!chance(SECOND_CANDIDATE_PERCENT)) return first;
    // The second treasure leaves the list even if it loses, so it is not tried again for this
    // slot. On equal chapters the first one stays.
    const ItemData* second = takeLast(rest);
    return !isKeptOut(second) && second->unlock_chapter > first->unlock_chapter ? second : first;
}

const ObjectData* ShopStocker::drawGenuineOrFake(const Window& window, const Candidate& candidate) {
    const ItemData& treasure = *candidate.treasure;
    // A shop's first genuine item needs no luck.
    if (candidate.genuine &&
        (!window.hasGenuine || chance(Pro::areaHonmonoShutugenritsu(window.area, treasure.unlock_chapter)))) {
        // Counted only when the genuine piece is really handed out; fakes do not use up the limit.
        ++otakaraRyutsuCounter_[treasure.index];
        return candidate.genuine;
    }
    // Null when the genuine piece was missed and no unplaced fake is left; drawPattern then turns
    // to the filler.
    return candidate.fakes.empty() ? nullptr : anyOf(candidate.fakes);
}

/// A fake of a treasure that comes with the next chapter.
const ObjectData* ShopStocker::drawFiller(const Window& window, int categoly) const {
    for (const ItemData* treasure :
         Utility::shuffle(pro_.getAreaCategolyLineupsExtra(window.area, categoly, chapter_))) {
        const Patterns fakes = fakesOf(*treasure, window.placed);
        if (!fakes.empty()) return anyOf(fakes);
    }
    return nullptr;
}

// The current target enters a window only through putChapterTarget. In chapters 1 and 2 the
// targets of all other chapters are held back as well.
bool ShopStocker::isKeptOut(const ItemData* treasure) const {
    return treasure == target_ || (chapter_ < FIRST_CHAPTER_WITH_DECOYS && treasure->chapterData);
}

const ObjectData* ShopStocker::genuineOf(const ItemData& treasure) const {
    const Patterns& patterns = pro_.objectPatterns[treasure.index];
    // Only the first pattern is looked at, which relies on the genuine one being sorted to the
    // front. Null when the treasure has no genuine pattern in use.
    return !patterns.empty() && patterns.front()->isTresure ? patterns.front() : nullptr;
}

ShopStocker::Patterns ShopStocker::fakesOf(const ItemData& treasure, const Patterns& except) const {
    // A copy, so that the removal below leaves the shared pattern list whole.
    Patterns fakes = pro_.objectPatterns[treasure.index];
    std::erase_if(fakes,
                  [&except](const ObjectData* pattern) { return pattern->isTresure || contains(except, pattern); });
    return fakes;
}

// The lucky bag

std::vector<std::shared_ptr<OBJECT_ITEM>> ShopStocker::getFukubukuroList() const {
    const Pro::ItemList candidates = luckyBagCandidates();
    std::vector<std::shared_ptr<OBJECT_ITEM>> items;
    while (!candidates.empty() && items.size() < LUCKY_BAG_SIZE) {
        // Starts over when there are fewer candidates than places: with three, the fourth item
        // comes from the first candidate again.
        const ItemData& treasure = *candidates[items.size() % candidates.size()];
        const ObjectData* genuine = genuineOf(treasure);
        const Patterns fakes = fakesOf(treasure);
        const bool lucky = genuine && chance(luckyBagGenuinePercent(daily_.chapter() - treasure.unlock_chapter));
        // A treasure without fakes always gives its genuine piece. The choice cannot be null,
        // because each candidate has at least one pattern, and a first pattern that is not genuine
        // is itself a fake.
        items.push_back(std::make_shared<OBJECT_ITEM>(0, lucky || fakes.empty() ? genuine : anyOf(fakes)));
    }
    return items;
}

/// Shuffled. Treasures at their daily limit come last, and so serve only to fill a bag that would be short.
Pro::ItemList ShopStocker::luckyBagCandidates() const {
    Pro::ItemList candidates;
    for (const ItemData& treasure : pro_.catalogDataBase) {
        // Only the chapter decides, not the district, so a treasure may come from a district that
        // is still closed.
        if (treasure.isNoUse || treasure.unlock_chapter > daily_.chapter()) continue;
        if (!pro_.objectPatterns[treasure.index].empty()) candidates.push_back(&treasure);
    }
    candidates = Utility::shuffle(std::move(candidates));
    // The partition is stable, so within both groups the shuffled order remains.
    std::ranges::stable_partition(candidates, [this](const ItemData* treasure) { return !isAtLimit(*treasure); });
    return candidates;
}
