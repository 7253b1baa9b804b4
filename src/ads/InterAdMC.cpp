/*
 * Hands the clip's advert area and close button to the shared base.
 */
#include "ads/InterAdMC.h"

InterAdMC::InterAdMC(Main& main, AdManager& adManager, const std::string& pageUrl, int /*reloadSec*/)
    : BaseInterAdMC("InterAdMC", main, adManager, pageUrl) {
    _ini(child<rt::DisplayObject>("ad_dummy"), child("close_btn"));
}
