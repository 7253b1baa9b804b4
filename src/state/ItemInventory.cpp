/*
 * Holds the bag as two parallel lists, the items in memory and their save tuples in the store,
 * where the same position means the same item. Adding, removing and loading change both lists, and
 * updateCheck() rewrites single tuples in place. load() must succeed before addData() is allowed.
 * Listeners hear of an added or removed item once both lists agree again, while load() and
 * unload() dispatch nothing.
 */
#include "state/ItemInventory.h"

#include <algorithm>
#include <stdexcept>

#include "state/StatusManager.h"

namespace {

constexpr const char* TUPLES = "inventory";

void countUp(StoreData& data, std::string_view key) {
    data[key] = data.getNumber(key) + 1;
}

}  // namespace

ItemInventory::Item ItemInventory::getData(int index) const {
    return index >= 0 && index < length() ? items_[index] : nullptr;
}

int ItemInventory::indexOf(const Item& item) const {
    const auto found = std::ranges::find(items_, item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int ItemInventory::unknownItems() const {
    return static_cast<int>(std::ranges::count(items_, false, &OBJECT_ITEM::isTavrinzumi));
}

void ItemInventory::addData(Item item) {
    // A later load() replaces both lists, so an item added before it would be lost.
    if (!loaded_) throw std::logic_error("セーブデータをロードしないままアイテムを追加しようとしている");
    if (length() >= MAX_CAPACITY) throw std::logic_error("CAPACITY_OVER_ERROR");

    store_.data.list(TUPLES).push_back(item->saveObject());
    // Counted here and not in load(), so reading a bag back does not count its items again.
    countUp(store_.data, "buyCount");
    if (item->objectData()->isTresure) countUp(store_.data, "successCount");
    // The move empties the pointer, so the tuple and the success count have to be taken from the
    // item first.
    items_.push_back(std::move(item));
    observer_.dispatchEvent(GameEvent(GameEvent::UPDATE_INVENTORY));
}

void ItemInventory::removeDataByIndex(int index) {
    // Also covers the −1 that indexOf() gives removeDataByObject() for an item that is not in the
    // bag.
    if (!getData(index)) return;
    StoreValue::List& tuples = store_.data.list(TUPLES);
    tuples.erase(tuples.begin() + index);
    items_.erase(items_.begin() + index);
    observer_.dispatchEvent(GameEvent(GameEvent::UPDATE_INVENTORY));
}

bool ItemInventory::load(const MySqlLite& source) {
    const auto* tuples = source.data.get(TUPLES).as<StoreValue::List>();
    if (!tuples) return false;

    std::vector<Item> items;
    // Both lists are built aside and put in place after the loop, so the source may be this bag's
    // own store, whose tuples are still being read until then.
    StoreValue::List kept;
    for (std::size_t entry = 0; entry < tuples->size(); ++entry) {
        const StoreValue& tuple = (*tuples)[entry];
        const OBJECT_ITEM::SavedItem saved = OBJECT_ITEM::readArrayData(tuple);
        const ObjectData* pattern = pro_.objectDataTemplates[saved.index];
        if (!pattern) {
            MySqlLite::report("the bag's entry " + std::to_string(entry + 1) + " names no object (" +
                              std::to_string(saved.index) + ") and is dropped");
            // The entry goes into neither list, so the positions still match: without entry 2,
            // entry 3 lands at position 1 in both.
            continue;
        }
        // Only kept items count towards the capacity, so 16 entries with one dropped before the
        // end still fit.
        if (items.size() == MAX_CAPACITY) {
            MySqlLite::report("the bag holds more than " + std::to_string(MAX_CAPACITY) + " items; entry " +
                              std::to_string(entry + 1) + " and those after it are dropped");
            break;
        }
        const double price = std::clamp(saved.price, 0.0, MyFlags::NUMBER_MAX);
        items.push_back(std::make_shared<OBJECT_ITEM>(price, pattern, saved.tavrin_flg != 0, saved.coupon != 0));
        // The tuple is made from the new item, so the store receives the price as limited above.
        kept.push_back(items.back()->saveObject());
    }
    store_.data[TUPLES] = std::move(kept);
    items_ = std::move(items);
    loaded_ = true;
    return true;
}

// The tuples stay in the store; only the items in memory go.
void ItemInventory::unload() {
    items_.clear();
    loaded_ = false;
}

bool ItemInventory::hasUpdates() const {
    return std::ranges::any_of(items_, [](const Item& item) { return item->isUpdated(); });
}

void ItemInventory::updateCheck() {
    for (int index = 0; index < length(); ++index) {
        // One index serves both lists, which works only while they have the same order and length.
        if (items_[index]->isUpdated()) store_.data.setElement(TUPLES, index, items_[index]->saveObject());
    }
}
