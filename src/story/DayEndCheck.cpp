/*
 * Asks the question and leaves the answer in toAppraiseSceneFlg for the owner. The handlers latch
 * a button, my_loop turns it into the answer once the dialog's clip has stopped, and play_loop
 * wipes the latch after each pass.
 */
#include "story/DayEndCheck.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

DayEndCheck::DayEndCheck() : Base_pop("DayEndCheck"), dialog(child("dialog")) {
    setDummySprite();
    dialog.gotoAndStop(1);
}

void DayEndCheck::_start() {
    if (isStart) return;
    Base_pop::_start();
    // An answer from an earlier opening must not be read as this one's.
    toAppraiseSceneFlg = 0;
    main->soundMaster->playSE(SoundMaster::SE_ALERT);
    dialog.gotoAndPlay(2);
}

void DayEndCheck::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(dialog.child("_in.done_btn"), {this, [this] { buttonFlg = DONE; }});
    clicks.addEventListener(dialog.child("_in.cancel_btn"), {this, [this] { buttonFlg = CANCEL; }});
}

void DayEndCheck::play_loop() {
    Base_pop::play_loop();
    buttonFlg = NONE;
}

bool DayEndCheck::my_loop() {
    if (Base_pop::my_loop()) return true;
    // A tap while the dialog opens is dropped with the latch at the end of the frame.
    if (dialog.isPlaying()) return true;
    if (buttonFlg == NONE) return false;
    main->soundMaster->playSE(SoundMaster::SE_CLICK);
    // Written before _stop, since the owner reads it once the popup has closed.
    toAppraiseSceneFlg = buttonFlg == DONE ? 1 : 0;
    _stop();
    return true;
}
