#pragma once

#include "ads/BaseInterAdMC.h"

/// The web interstitial's art: its advert area `ad_dummy` and its close button `close_btn`.
class InterAdMC : public BaseInterAdMC {
public:
    InterAdMC(Main& main, AdManager& adManager, const std::string& pageUrl, int reloadSec);
};
