#include "ads/RegistAds.h"

#include "ads/AdManager.h"
#include "ads/DougaNotifyPop.h"
#include "ads/DougaPop.h"
#include "ads/Share.h"
#include "shell/Main.h"
#include "shell/Registry.h"
#include "state/MySystem.h"

namespace {

/// The idle and the resume interstitial go on and off together.
void switchInterstitials(Main& main, bool on) {
    main.adManager->interAdMC->setHouchiOn(on);
    main.adManager->interAdMC->setChudanFukkiOn(on);
}

}  // namespace

void registAds() {
    Registry::registPop<DougaNotifyPop>(popups::DOUGA_NOTIFY);
    Registry::registPop<Share>(popups::SHARE);
    Registry::registPop<DougaPop>(popups::DOUGA);
    MySystem::interAdSwitch = &switchInterstitials;
}
