#pragma once

#include "state/ItemData.h"
#include "state/ObjectData.h"
#include "state/StoreValue.h"

/// One physical item: in a shop window, in the player's bag or out of the lucky bag. Held by std::shared_ptr.
class OBJECT_ITEM {
public:
    struct SavedItem {
        double price;
        int index;  ///< of the pattern
        int tavrin_flg;
        int coupon;
    };

    OBJECT_ITEM(double price, const ObjectData* pattern, bool appraised = false, bool usedCoupon = false);

    /// What the player pays, or has paid: the coupon price once a coupon is used.
    double price() const { return usedCoupon_ ? couponValue_ : price_; }
    /// Sets the shop price, rounded to a whole number.
    void setPrice(double value);
    double couponValue() const { return couponValue_; }
    void useCoupon() { usedCoupon_ = true; }
    bool isUsedCoupon() const { return usedCoupon_; }

    /// Whether it has been appraised.
    bool isTavrinzumi() const { return appraised_; }
    void setTavrinzumi(bool appraised);
    double appraiseValue() const { return appraiseValue_; }
    /// An item that was never appraised sells for 1.
    double sellValue() const { return appraised_ ? appraiseValue_ : 1; }

    /// What it really is, and the treasure that it claims to be. Both are null after dispose().
    const ObjectData* objectData() const { return objectData_; }
    const ItemData* tresureData() const { return tresureData_; }
    void dispose();

    /// The save tuple [shop price, object number, appraised, coupon]. Taking it clears the updated mark.
    StoreValue saveObject();
    static SavedItem readArrayData(const StoreValue& tuple);
    /// Whether it was appraised since its tuple was last taken.
    bool isUpdated() const { return updated_; }

private:
    const ObjectData* objectData_;
    const ItemData* tresureData_;
    double appraiseValue_;
    bool appraised_;
    bool usedCoupon_;
    double price_ = 0;
    double couponValue_ = 0;
    bool updated_ = false;
};
