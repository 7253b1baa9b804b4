#pragma once

#include <memory>
#include <vector>

#include "state/OBJECT_ITEM.h"

class MySqlLite;
class Pro;
class StatusManager;

/// The player's bag. It keeps the daily store's list of save tuples in step with its items, and dispatches
/// UPDATE_INVENTORY when one comes or goes. Positions count from 0.
class ItemInventory {
public:
    using Item = std::shared_ptr<OBJECT_ITEM>;

    static constexpr int MAX_CAPACITY = 15;

    ItemInventory(MySqlLite& store, StatusManager& observer, const Pro& pro)
        : store_(store), observer_(observer), pro_(pro) {}

    int length() const { return static_cast<int>(items_.size()); }
    const std::vector<Item>& items() const { return items_; }
    /// Null outside the bag.
    Item getData(int index) const;
    /// −1 for an item that is not in the bag.
    int indexOf(const Item& item) const;
    /// How many items are not yet appraised.
    int unknownItems() const;

    /// Throws std::logic_error before the first load and when the bag is full.
    void addData(Item item);
    /// Both ignore what is not in the bag.
    void removeDataByObject(const Item& item) { removeDataByIndex(indexOf(item)); }
    void removeDataByIndex(int index);

    /// Rebuilds the bag from a store's tuples. An entry that names no object, and any beyond the capacity, is
    /// dropped with a report and the rest is kept. False, with the bag unchanged, when there are no tuples.
    bool load(const MySqlLite& source);
    /// Back to the state before the first load.
    void unload();
    /// Rewrites the tuples of the items that were appraised since they were written.
    void updateCheck();
    /// Some item was appraised since it was written.
    bool hasUpdates() const;

private:
    MySqlLite& store_;
    StatusManager& observer_;
    const Pro& pro_;
    std::vector<Item> items_;
    bool loaded_ = false;
};
