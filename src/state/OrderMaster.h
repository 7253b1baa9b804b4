#pragma once

#include <vector>

#include "state/OrderProperty.h"

class NPCData;

/// All customer orders, by order number.
class OrderMaster {
public:
    /// Also hands every order to its townsperson. The rows must name existing objects and people.
    OrderMaster(const std::vector<MasterRow>& rows, const RecordTable<ObjectData>& objects,
                RecordTable<NPCData>& people);

    /// Null for a number that names no order.
    const OrderProperty* getData(int index) const { return orders_[index]; }
    /// One more than the last order number.
    int getLength() const { return orders_.rowCount() + 1; }

private:
    RecordTable<OrderProperty> orders_;
};
