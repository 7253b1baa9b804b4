/*
 * Stores one order per row and adds a pointer to it to its owner's list, then sorts each list by
 * first chapter, equal chapters staying in row order.
 */
#include "state/OrderMaster.h"

#include <algorithm>

#include "state/MasterRow.h"
#include "state/NPCData.h"

OrderMaster::OrderMaster(const std::vector<MasterRow>& rows, const RecordTable<ObjectData>& objects,
                         RecordTable<NPCData>& people) {
    for (const MasterRow& row : rows) {
        const OrderProperty& order = orders_.add(row, objects);
        people[order.owner]->myOrders.push_back(&order);
    }
    for (NPCData& person : people) std::ranges::stable_sort(person.myOrders, {}, &OrderProperty::hasseiChapter);
}
