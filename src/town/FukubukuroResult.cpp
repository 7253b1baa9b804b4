/*
 * Shows the contents of a bought bag in a dialog that stays until its button is tapped. The
 * constructor puts one picture holder in each row, setup() fills them, and _start() opens the
 * dialog. A tap only sets a flag, which my_loop() turns into the closing tween.
 */
#include "town/FukubukuroResult.h"

#include "media/SoundMaster.h"
#include "parts/MiniItemContainer.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/ItemData.h"
#include "state/OBJECT_ITEM.h"

namespace {

constexpr double DIALOG_Y = 585;

}  // namespace

FukubukuroResult::FukubukuroResult() : Base_pop("FukubukuroResult") {
    name = "FukubukuroResult";
    setDummySprite();
    // Rows count from 1 like the clip names, so pictures_[0] stays null.
    for (int row = 1; row <= ROWS; ++row) {
        pictures_[row] = &child("dialog.list_" + std::to_string(row) + ".container").addNew<MiniItemContainer>();
    }
    rt::DisplayObject& dialog = child("dialog");
    rt::DisplayObject& bg = child<rt::DisplayObject>("bg");
    registTween(createOpenTween(dialog, &bg, DIALOG_Y), createCloseTween(dialog, &bg, DIALOG_Y));
}

void FukubukuroResult::setup(const std::vector<std::shared_ptr<OBJECT_ITEM>>& items) {
    for (int row = 1; row <= ROWS; ++row) {
        // A null item counts as an empty row. With three items, row 4 hides its picture and gets
        // an empty name.
        const bool filled = row <= static_cast<int>(items.size()) && items[row - 1];
        auto& nameText = child<rt::TextField>("dialog.list_" + std::to_string(row) + ".name_txt");
        pictures_[row]->setVisible(filled);
        nameText.setText(filled && items[row - 1]->tresureData() ? items[row - 1]->tresureData()->fakeName : "");
        if (!filled) continue;
        pictures_[row]->setImage(*items[row - 1]->objectData());
        pictures_[row]->setScale(PICTURE_SIZE);
    }
}

void FukubukuroResult::_start() {
    // A second start while the dialog is open must not replay the tween and the jingle.
    if (isStart) return;
    main->soundMaster->chudanBGM();
    Base_pop::_start();
    playStartTween();
    SoundMaster::playSE(SoundMaster::JINGLE_APPRAISE_RESULT);
}

void FukubukuroResult::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(child("dialog.ok_btn"), {this, [this] { closeFlg = true; }});
}

bool FukubukuroResult::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (closeFlg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        playCloseTween();
        return true;
    }
    return false;
}

void FukubukuroResult::_remove() {
    // The null check covers the unused slot 0, and clearing each pointer lets this run twice.
    for (MiniItemContainer*& picture : pictures_) {
        if (picture) picture->_remove();
        picture = nullptr;
    }
    Base_pop::_remove();
}
