#pragma once

#include "appraisal/PickupRowMC.h"

/// A row of the list of items to appraise: the claimed name and the price paid, a coupon price where one was used.
class TavrinListMC : public PickupRowMC {
public:
    TavrinListMC() : PickupRowMC("TavrinListMC") {}

private:
    void fillAmount(const OBJECT_ITEM& item, LinkedTextFieldIcon& amount) override;
};
