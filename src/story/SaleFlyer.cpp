/*
 * The dialog's timeline drives the popup: frame scripts show the OK button on the waiting frame, a
 * tap there sends the clip on, and my_loop closes the popup at the last frame. setup chooses the
 * discount label and the district's picture before _start plays from frame 1.
 */
#include "story/SaleFlyer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/Pro.h"

SaleFlyer::SaleFlyer() : Base_pop("SaleFlyer"), dialog(child("dialog")) {
    child<rt::DisplayObject>("dialog.shade").mouseEnabled = false;
    rt::DisplayObject& ok = dialog.child("ok_btn");
    dialog.addFrameScript(1, [&ok] { ok.setVisible(false); });
    dialog.addFrameScript(WAIT_FRAME, [&ok] { ok.setVisible(true); });
    dialog.addFrameScript(WAIT_FRAME + 1, [&ok] { ok.setVisible(false); });
    dialog.gotoAndStop(1);
}

std::string SaleFlyer::perLabel(double per) {
    // Rounding matters, since (1 - 0.8) * 10 comes out just below 2 in floating point and a plain
    // cast would give 1. A factor of 1 yields 0 and is raised to 1, hence "10per".
    const int tens = std::clamp(static_cast<int>(std::lround((1 - per) * 10)), 1, 5);
    return std::to_string(tens * 10) + "per";
}

void SaleFlyer::setup(int areaNo, double per) {
    area = areaNo;
    rt::MovieClip& flyer = dialog.child("flyer");
    flyer.child("perMC").gotoAndStop(perLabel(per));
    flyer.child("area_icon.icon_mc").gotoAndStop(areaNo);
    flyer.child<rt::TextField>("name_txt").setText(Pro::AREA_NAME.at(areaNo) + "の全店舗");
}

void SaleFlyer::_start() {
    if (isStart) return;
    Base_pop::_start();
    main->soundMaster->playSE(SoundMaster::SE_MEKURU);
    dialog.gotoAndPlay(1);
}

void SaleFlyer::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog.child("ok_btn"), {this, [this] { button_flg = 1; }});
}

void SaleFlyer::play_loop() {
    Base_pop::play_loop();
    button_flg = 0;
}

bool SaleFlyer::my_loop() {
    if (Base_pop::my_loop()) return true;
    // A tap counts on the waiting frame alone. Jumping to the next frame leaves it, so the same
    // wait cannot be answered twice.
    if (dialog.currentFrame() == WAIT_FRAME && button_flg) {
        SoundMaster& sound = *main->soundMaster;
        sound.playSE(SoundMaster::SE_CLICK);
        sound.playSE(SoundMaster::SE_MEKURU);
        dialog.gotoAndPlay(WAIT_FRAME + 1);
    }
    if (dialog.currentFrame() >= dialog.totalFrames()) _stop();
    return true;
}
