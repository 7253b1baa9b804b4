/*
 * Shows an amount of funds with a unit mark beside it and waits for OK. setup writes the amount
 * and places the mark. _start plays the clip from frame 2 and sets step_ to 1, without which
 * my_loop would not turn a tap into the close tween.
 */
#include "story/NoticeFundDialog.h"

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MyUtil.h"

namespace {

/// Between the amount's right edge and the unit mark.
constexpr double UNIT_GAP = 12;

}  // namespace

NoticeFundDialog::NoticeFundDialog() : Base_pop("NoticeFundDialog"), dialog_(&child("dialog")) {
    dialog_->stop();
    money_ = std::make_unique<LinkedTextFieldIcon>(dialog_->child<rt::DisplayObject>("_in.moneyICON"),
                                                   dialog_->child<rt::TextField>("_in.money_txt"),
                                                   rt::TextField::AutoSize::Center);
    setDummySprite();
}

NoticeFundDialog::~NoticeFundDialog() = default;

void NoticeFundDialog::setup(double fund) {
    money_->setText(MyUtil::numberFormat(fund));
    const auto& field = dialog_->child<rt::TextField>("_in.money_txt");
    // The mark follows the text, so it is placed after the amount is in: a field at x 100 that is
    // 80 wide puts it at 192.
    dialog_->child<rt::DisplayObject>("_in.tanni_mc").setX(field.x() + field.width() + UNIT_GAP);
}

void NoticeFundDialog::_start() {
    if (isStart) return;
    Base_pop::_start();
    SoundMaster::playSE(SoundMaster::SE_SPECIAL_NOTICE);
    dialog_->gotoAndPlay(2);
    step_ = 1;
}

void NoticeFundDialog::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_->child("_in.ok_btn"), {this, [this] { close_flg_ = 1; }});
}

void NoticeFundDialog::play_loop() {
    Base_pop::play_loop();
    // A tap that the base loop left unhandled is dropped, so it can't close the dialog on a later
    // frame.
    close_flg_ = 0;
}

bool NoticeFundDialog::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (step_ == 1 && close_flg_) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        close_flg_ = 0;
        playCloseTween();
    }
    return false;
}

void NoticeFundDialog::_remove() {
    Base_pop::_remove();
    if (money_) money_->destroy();
}
