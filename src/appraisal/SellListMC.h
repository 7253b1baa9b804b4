#pragma once

#include "appraisal/PickupRowMC.h"

/// A row of the list of items to sell: what the item sells for, 1 while it is not appraised, and its verdict.
class SellListMC : public PickupRowMC {
public:
    /// An appraised item's sale value.
    static constexpr const char* SELL_COLOR = "#B4B4AB";

    SellListMC() : PickupRowMC("SellListMC") {}

private:
    enum Hantei { GENUINE = 1, FAKE = 2, UNKNOWN = 3 };

    void fillAmount(const OBJECT_ITEM& item, LinkedTextFieldIcon& amount) override;
};
