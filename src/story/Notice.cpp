/*
 * Announces one special item and records that it was shown. setup supplies the item, _start plays
 * the sound and the opening frames, and the OK button sets a flag that my_loop consumes to record,
 * save and close.
 */
#include "story/Notice.h"

#include <utility>

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/SPItemData.h"
#include "state/StatusManager.h"

Notice::Notice() : Base_pop("Notice"), dialog_(child("dialog")) {
    name = "Notice";
    setDummySprite();
    dialog_.gotoAndStop(1);
}

void Notice::setup(const SPItemData& item) {
    // Only a pointer is kept, so the item must outlive the popup's use of it.
    data_ = &item;
    rt::MovieClip& in = dialog_.child("_in");
    in.child("sp_img").gotoAndStop(item.index);
    in.child<rt::TextField>("name_txt").setText(item.name);
    in.child<rt::TextField>("flavor_txt").setText(item.flavor);
}

void Notice::_start() {
    if (isStart) return;
    Base_pop::_start();
    // A press left from an earlier showing would otherwise close this one at once.
    close_flg = 0;
    SoundMaster::playSE(SoundMaster::SE_SPECIAL_NOTICE);
    dialog_.gotoAndPlay(OPEN_FRAME);
}

void Notice::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_.child("_in.ok_btn"), {this, [this] { close_flg = 1; }});
}

bool Notice::my_loop() {
    if (Base_pop::my_loop()) return true;
    // Reads and clears the flag in one step, so one press is handled once.
    if (!std::exchange(close_flg, 0)) return false;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    // Marked before the save, so that the saved state includes it. Without an item the popup still
    // saves and closes.
    if (data_) manager->archives->setNotifiedNewSPItemPop(data_->index);
    manager->_save(SAVE_REASON);
    _stop();
    return true;
}
