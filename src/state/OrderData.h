#pragma once

#include "state/OrderProperty.h"

/// A customer order that the player has accepted.
class OrderData {
public:
    explicit OrderData(const OrderProperty* ordered) : property(ordered) {}

    void destroy() { property = nullptr; }

    int clear_flg = 0;         ///< 1 once the object was handed over
    int joken_tassei_flg = 0;  ///< 1 while an appraised item in the bag is the wanted object
    const OrderProperty* property;
};
