#include "ads/InterAdMC.h"

InterAdMC::InterAdMC(Main& main, AdManager& adManager, const std::string& url, int /*reloadSec*/)
    : BaseInterAdMC("InterAdMC", main, adManager, url) {
    _ini(child<rt::DisplayObject>("ad_dummy"), child("close_btn"));
}
