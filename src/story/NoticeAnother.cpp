/*
 * Shows a notice that grows into place over a darkening background, and records in the archives
 * that it was shown. _start resets the starting look and plays the tween registered in the
 * constructor; my_loop handles the close button.
 */
#include "story/NoticeAnother.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MyArchives.h"
#include "state/StatusManager.h"

namespace tween = rt::tween;

namespace {

constexpr double START_SCALE = 0.1;

}  // namespace

NoticeAnother::NoticeAnother()
    : Base_pop("NoticeAnother"), dialog_(child("dialog")), bg_(child<rt::DisplayObject>("bg")) {
    name = "NoticeAnother";
    // These tweens name end values only, so _start has to set the small scale and clear background
    // before they play.
    registTween(tween::parallel(
        {tween::to(dialog_, {.scaleX = 1, .scaleY = 1}, 0.4, rt::ease::backOut), tween::to(bg_, {.alpha = 0.6}, 0.3)}));
}

void NoticeAnother::_start() {
    if (isStart) return;
    Base_pop::_start();
    SoundMaster::playSE(SoundMaster::SE_SPECIAL_NOTICE);
    dialog_.setScaleX(START_SCALE);
    dialog_.setScaleY(START_SCALE);
    bg_.setAlpha(0);
    playStartTween();
}

void NoticeAnother::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_.child("close_btn"), {this, [this] { close_flg = 1; }});
}

void NoticeAnother::play_loop() {
    Base_pop::play_loop();
    // Cleared after the base loop, so a press not acted on in this pass is dropped.
    close_flg = 0;
}

bool NoticeAnother::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (!close_flg) return false;
    SoundMaster::playSE(SoundMaster::SE_CANCEL);
    // The flag is set before the save, so the saved state already counts the notice as shown.
    manager->archives->setNoticeAnotherEndPopFlg(1);
    manager->_save(SAVE_REASON);
    _stop();
    return true;
}
