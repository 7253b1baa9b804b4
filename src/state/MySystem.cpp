#include "state/MySystem.h"

#include "ads/AdManager.h"
#include "ads/InterAdMC.h"
#include "shell/Main.h"
#include "state/MySqlLite.h"

MySystem::MySystem(Main& main) : main_(main), so_(MySqlLite::getLocal(std::string("system_") + Main::appPrefix)) {}

int MySystem::bgmNg() const {
    return so_->data.getInt("bgmNg");
}

int MySystem::seNg() const {
    return so_->data.getInt("seNg");
}

void MySystem::interAdActivate(bool on) {
    interAdOn_ = on;
    main_.adManager->interAdMC->setHouchiOn(on);
    main_.adManager->interAdMC->setChudanFukkiOn(on);
}
