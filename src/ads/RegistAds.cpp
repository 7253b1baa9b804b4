#include "ads/RegistAds.h"

#include "ads/DougaNotifyPop.h"
#include "ads/DougaPop.h"
#include "ads/Share.h"
#include "shell/Registry.h"

void registAds() {
    Registry::registPop<DougaNotifyPop>(popups::DOUGA_NOTIFY);
    Registry::registPop<Share>(popups::SHARE);
    Registry::registPop<DougaPop>(popups::DOUGA);
}
