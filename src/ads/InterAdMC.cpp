#include "ads/InterAdMC.h"

#include "ads/AdManager.h"
#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"

void InterAdMC::setHouchiDispSec(int seconds) {
    hub_.houchiFPSCntMax = seconds * Main::getInstance()->fps;
}

void InterAdMC::setHouchiOn(bool on) {
    hub_.houchiOn = on;
    hub_.houchiFPSCntNow = 0;
}

void InterAdMC::setChudanFukkiOn(bool on) {
    hub_.chudanFukkiOn = on;
}

bool InterAdMC::getChudanFukkiOn() const {
    return hub_.chudanFukkiOn;
}

void InterAdMC::clear() {
    hub_.lastCMTime = rt::runtime().time().epochSeconds();
    hub_.houchiFPSCntNow = 0;
}
