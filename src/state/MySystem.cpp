/*
 * Reads the sound switches from the "system_" store and passes the interstitial switch on to the
 * function the adverts registered.
 */
#include "state/MySystem.h"

#include "state/GameRoot.h"
#include "state/MySqlLite.h"

MySystem::MySystem(GameRoot& main)
    : main_(main), so_(MySqlLite::getLocal(std::string("system_") + GameRoot::appPrefix)) {}

int MySystem::bgmNg() const {
    return so_->data.getInt("bgmNg");
}

int MySystem::seNg() const {
    return so_->data.getInt("seNg");
}

void MySystem::interAdActivate(bool on) {
    // Kept even when no function is registered.
    interAdOn_ = on;
    if (interAdSwitch) interAdSwitch(main_, on);
}
