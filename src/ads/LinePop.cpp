/*
 * Drives a popup by its clip's timeline and by stat, with which its visibility, position and
 * button listeners change together. While closed it is hidden at x 3000; opening plays from frame
 * 2 to frame 9, where a frame script stops it.
 */
#include "ads/LinePop.h"

#include "media/SoundMaster.h"
#include "platform/event/PointerEvent.h"
#include "platform/net/ServerURL.h"
#include "shell/Main.h"
#include "state/MyUtil.h"

LinePop::LinePop(std::string openSound, std::string backSound)
    : rt::MovieClip("LinePop"), openSound_(std::move(openSound)), backSound_(std::move(backSound)) {
    name = "LinePop";
    addFrameScript(OPENED_FRAME, [this] { stop(); });
    gotoAndStop(1);
    setVisible(false);
    setX(CLOSED_X);
}

LinePop::~LinePop() = default;

std::string LinePop::friendUrl() {
    // An appID of 12 gives the path "/zm-friend?12-banner".
    return rt::serverURL(Main::getInstance()->domain, "/zm-friend?" + std::to_string(Main::appID) + "-banner");
}

void LinePop::popOpen() {
    // Without this, a second call would sound again and replay the opening from frame 2.
    if (stat == 1) return;
    playSound(openSound_);
    stat = 1;
    setVisible(true);
    setPosition(0, 0);
    gotoAndPlay(2);
    listenToButtons(true);
}

void LinePop::popClose() {
    if (stat == 0) return;
    stat = 0;
    setVisible(false);
    setX(CLOSED_X);
    listenToButtons(false);
}

void LinePop::popRemove() {
    // Does not look at stat, so it works on an open popup as well as on a closed one.
    listenToButtons(false);
    main = nullptr;
}

void LinePop::listenToButtons(bool listen) {
    auto& add = child("dialogMC.addBtn");
    auto& back = child("dialogMC.backBtn");
    if (listen) {
        add.addEventListener(rt::PointerEvent::UP, {this, &LinePop::onAdd});
        back.addEventListener(rt::PointerEvent::UP, {this, &LinePop::onBack});
    } else {
        add.removeEventListener(rt::PointerEvent::UP, {this, &LinePop::onAdd});
        back.removeEventListener(rt::PointerEvent::UP, {this, &LinePop::onBack});
    }
}

void LinePop::onAdd() {
    // The listeners are attached as the opening begins, so taps before its last frame do arrive
    // and are turned away here.
    if (!opened()) return;
    playSound(openSound_);
    MyUtil::webOpen(friendUrl());
}

void LinePop::onBack() {
    if (!opened()) return;
    playSound(backSound_);
    popClose();
}

void LinePop::playSound(const std::string& id) const {
    if (!id.empty()) SoundMaster::playSE(id);
}
