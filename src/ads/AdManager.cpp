#include "ads/AdManager.h"

#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"
#include "shell/MainShori.h"

AdManager::AdManager(Main& main, const std::string& domain, int /*appID*/, const std::string& /*appPrefix*/,
                     const std::string& /*vNo*/)
    : adNG(domain, main), lastCMTime(rt::runtime().time().epochSeconds()), main_(main) {}

void AdManager::useInterAdMC(InterCallback onStart, InterCallback onEnd) {
    interAdMC = std::make_shared<InterAdMC>(*this);
    onInterStart_ = std::move(onStart);
    onInterEnd_ = std::move(onEnd);
}

void AdManager::_adChudanAll() {
    for (Ad& ad : adArr_) ad._chudan();
}

void AdManager::_adActiveAll() {
    for (Ad& ad : adArr_) ad._onActive();
}

void AdManager::_adStopAll() {
    for (Ad& ad : adArr_) ad._stop();
}

bool AdManager::_start_interAdMC() {
    if (!sinsaCheck()) return false;
    _adChudanAll();
    main_.addChild(interAdMC);
    return true;
}

void AdManager::warapCallInterFunctionStart(bool isVideo, int kind) {
    interFlg = isVideo;
    interKubun = kind;
    onInterStart_(isVideo, kind);
}

void AdManager::_videoStart() {
    fukki_no_ad = auto_active_ng = MainShori::chudanSystemFlg = 1;
    MainShori::_chudan(main_);
}

void AdManager::_videoEnd() {
    auto_active_ng = MainShori::chudanSystemFlg = 0;
    MainShori::_active(main_);
}

std::int64_t AdManager::getLastInterSec() const {
    return rt::runtime().time().epochSeconds() - lastCMTime;
}
