/*
 * Plays the warning's opening tween and, once a tap on OK has been latched, marks the caution as
 * read, saves and closes. The touch handler just sets close_flg; my_loop acts on it, and play_loop
 * wipes the latch after each pass, so a tap that my_loop did not get to is not kept for later.
 */
#include "story/Caution.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MyFlags.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"

namespace tween = rt::tween;

namespace {

constexpr double START_SCALE = 0.1;

}  // namespace

Caution::Caution() : Base_pop("Caution"), dialog_(child("dialog")), bg_(child<rt::DisplayObject>("bg")) {
    name = "Caution";
    setDummySprite();
    // 2.2 s in all: the pause, the dialog growing after its delay, and a second to read before OK counts.
    registTween(
        tween::serial({tween::wait(0.3),
                       tween::parallel({tween::to(bg_, {.alpha = 0.8}, 0.5),
                                        tween::serial({tween::wait(0.1), tween::to(dialog_, {.scaleX = 1, .scaleY = 1},
                                                                                   0.8, rt::ease::backOut)})}),
                       tween::wait(1)}));
}

void Caution::_start() {
    if (isStart) return;
    Base_pop::_start();
    SoundMaster::playSE(SoundMaster::SE_SPECIAL_NOTICE);
    // The tween gives end values alone, so the small scale and the clear background are put back
    // here; a second opening would otherwise begin at full size.
    dialog_.setScaleX(START_SCALE);
    dialog_.setScaleY(START_SCALE);
    bg_.setAlpha(0);
    playStartTween();
}

void Caution::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_.child("ok_btn"), {this, [this] { close_flg = 1; }});
}

void Caution::play_loop() {
    Base_pop::play_loop();
    close_flg = 0;
}

bool Caution::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (!close_flg) return false;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    // The bit is OR-ed in to keep the other tutorial bits, and set ahead of the save so that the
    // save comes after the change.
    manager->flags->setTutorialFlg(manager->flags->tutorialFlg() | Tutorial::VIEW_CAUTION_FOR_NEW_AREA);
    manager->_save(SAVE_REASON);
    _stop();
    return true;
}
