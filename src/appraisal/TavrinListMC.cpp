/*
 * Writes the row's amount: the item's price, put through MyUtil's number format.
 */
#include "appraisal/TavrinListMC.h"

#include "media/LinkedTextFieldIcon.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"

void TavrinListMC::fillAmount(const OBJECT_ITEM& item, LinkedTextFieldIcon& amount) {
    amount.setText(MyUtil::numberFormat(item.price()));
}
