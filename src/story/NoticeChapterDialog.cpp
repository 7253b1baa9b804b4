/*
 * Fills one dialog with a reward's picture, name and flavor text and plays it from its second
 * frame once started. Call setup before the popup runs, because the item it keeps decides what is
 * recorded at the close. The OK listener only raises a flag and my_loop does the work, so closing
 * happens inside the loop and not in the click handler.
 */
#include "story/NoticeChapterDialog.h"

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/SPItemData.h"
#include "state/StatusManager.h"

NoticeChapterDialog::NoticeChapterDialog() : Base_pop("NoticeChapterDialog"), dialog_(&child("dialog")) {
    dialog_->stop();
    setDummySprite();
}

void NoticeChapterDialog::setup(const SPItemData* data) {
    item_ = data;
    auto& picture = dialog_->child("_in.present_mc");
    data ? picture.gotoAndStop(data->effect) : picture.gotoAndStop(1);
    dialog_->child<rt::TextField>("_in.title_txt").setText(data ? data->name : DEFAULT_NAME);
    dialog_->child<rt::TextField>("_in.flavor_txt").setText(data ? data->flavor : DEFAULT_FLAVOR);
}

void NoticeChapterDialog::_start() {
    if (isStart) return;
    Base_pop::_start();
    dialog_->gotoAndPlay(2);
    SoundMaster::playSE(SoundMaster::SE_SPECIAL_NOTICE);
}

void NoticeChapterDialog::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_->child("_in.ok_btn"), {this, [this] { ok_flg_ = 1; }});
}

bool NoticeChapterDialog::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (ok_flg_) {
        ok_flg_ = 0;
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // The default dialog has no item, so it closes without leaving a record.
        if (item_) manager->archives->setNotifiedNewSPItemPop(item_->index);
        _stop();
    }
    return false;
}

void NoticeChapterDialog::_remove() {
    Base_pop::_remove();
    item_ = nullptr;
}
