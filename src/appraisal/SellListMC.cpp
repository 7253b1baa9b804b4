/*
 * Fills a sell row's coloured amount and its verdict mark.
 */
#include "appraisal/SellListMC.h"

#include "media/LinkedTextFieldIcon.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/Utility.h"

void SellListMC::fillAmount(const OBJECT_ITEM& item, LinkedTextFieldIcon& amount) {
    const bool appraised = item.isTavrinzumi();
    amount.setHtmlText(
        Utility::getColorHtmlText(MyUtil::numberFormat(item.sellValue()), appraised ? SELL_COLOR : Pro::FAKE_COLOR));
    // Appraisal is tested first, so an unappraised item shows UNKNOWN whether or not it is a
    // treasure.
    child("hantei").gotoAndStop(!appraised ? UNKNOWN : item.objectData()->isTresure ? GENUINE : FAKE);
}
