#include "ads/LinePop.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/MyUtil.h"

LinePop::LinePop(std::string okSound, std::string closeSound)
    : rt::MovieClip("LinePop"), okSound_(std::move(okSound)), closeSound_(std::move(closeSound)) {
    name = "LinePop";
    setVisible(false);
    gotoAndStop(1);
    main->myClickManager->addEventListener(child("dialog.add_btn"), {this, &LinePop::onAdd});
    main->myClickManager->addEventListener(child("dialog.back_btn"), {this, &LinePop::onBack});
}

LinePop::~LinePop() = default;

std::string LinePop::friendUrl() {
    return "https://" + Main::getInstance()->domain + "/zm-friend?" + std::to_string(Main::appID) + "-banner";
}

void LinePop::popOpen() {
    SoundMaster::playSE(okSound_);
    setVisible(true);
    gotoAndPlay(1);
}

void LinePop::popClose() {
    setVisible(false);
    gotoAndStop(1);
}

void LinePop::onAdd() {
    if (!opened()) return;
    SoundMaster::playSE(okSound_);
    MyUtil::webOpen(friendUrl());
}

void LinePop::onBack() {
    if (!opened()) return;
    SoundMaster::playSE(closeSound_);
    popClose();
}
