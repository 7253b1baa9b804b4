#include "state/MySystem.h"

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
    if (interAdSwitch) interAdSwitch(main_, on);
}
