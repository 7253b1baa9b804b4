/*
 * Holds an item's shop price and its coupon price, which setPrice() works out together, and
 * converts the item to and from its save tuple. The pattern and the treasure are borrowed
 * pointers.
 */
#include "state/OBJECT_ITEM.h"

#include "state/Numbers.h"
#include "state/Pro.h"

namespace {

/// Coupon prices up to here are rounded up, higher ones to the nearest.
constexpr double COUPON_ROUND_UP_LIMIT = 1000;

}  // namespace

// The pattern must be non-null, and a genuine one already linked by registTresureLink(), because
// its value is read from the treasure.
OBJECT_ITEM::OBJECT_ITEM(double price, const ObjectData* pattern, bool appraised, bool usedCoupon)
    : objectData_(pattern),
      tresureData_(pattern->getTresureLink()),
      appraiseValue_(pattern->isTresure ? tresureData_->hyoukagaku : pattern->hyoukagaku),
      appraised_(appraised),
      usedCoupon_(usedCoupon) {
    setPrice(price);
}

void OBJECT_ITEM::setPrice(double value) {
    price_ = numbers::roundHalfUp(value);
    const double discounted = price_ * (1 - Pro::COUPON_WARIBIKI);
    // The limit is tested before rounding: 999.2 is rounded up to 1000, and 1000.4 goes to the
    // nearest, also 1000.
    couponValue_ = discounted <= COUPON_ROUND_UP_LIMIT ? std::ceil(discounted) : numbers::roundHalfUp(discounted);
}

void OBJECT_ITEM::setTavrinzumi(bool appraised) {
    appraised_ = appraised;
    updated_ = true;
}

void OBJECT_ITEM::dispose() {
    objectData_ = nullptr;
    tresureData_ = nullptr;
}

StoreValue OBJECT_ITEM::saveObject() {
    updated_ = false;
    // Stores the undiscounted price_, from which setPrice() can derive the coupon price again.
    // Call it before dispose(), as the index is read through objectData_.
    return StoreValue::List{price_, objectData_->index, appraised_ ? 1 : 0, usedCoupon_ ? 1 : 0};
}

OBJECT_ITEM::SavedItem OBJECT_ITEM::readArrayData(const StoreValue& tuple) {
    return {tuple.at(0).toFiniteNumber(), tuple.at(1).toInt(), tuple.at(2).toInt(), tuple.at(3).toInt()};
}
