/*
 * Shows one found treasure in a popup and, on closing, records that the player has been told of
 * it. setup must come before _start, because it fills the texts and keeps the item whose index
 * _stop later marks. The buttons only raise flags, which my_loop acts on once the opening clip has
 * ended. _stop then marks the item in the archives and saves.
 */
#include "appraisal/FindTresure.h"

#include <utility>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"

namespace {

/// The inspector rises to make room for the advert.
constexpr double INSPECTOR_Y_WITH_AD = -250;
constexpr double INSPECTOR_Y_ALONE = -11;

}  // namespace

FindTresure::FindTresure()
    : Base_pop("FindTresure"),
      dialog(child("dialog")),
      inspector(child("dialog.frame_mc.inspector")),
      container(inspector.child<BitmapContainer>("container")) {
    setDummySprite();
    autoBannerStop = true;
    registAd(main->ad_rectan_390, &child<rt::DisplayObject>("dialog.frame_mc.ad_390"));
    container.autoAlignX = BitmapContainer::AlignX::Center;
    container.autoAlignY = BitmapContainer::AlignY::Bottom;
    money_ = std::make_unique<LinkedTextFieldIcon>(
        inspector.child("moneyICON"), inspector.child<rt::TextField>("money_txt"), rt::TextField::AutoSize::Center);
    child<rt::TextField>("dialog.frame_mc.ok_btn.label").setText("閉じる");
}

FindTresure::~FindTresure() = default;

void FindTresure::setup(const ItemData& tresure) {
    // Only the address is kept, so the item must stay alive until _stop has read its index or
    // _remove has dropped the pointer.
    data_ = &tresure;
    // The scale returns to 1 first, so that the sides measured below are the picture's own and not
    // shrunk by the last setup.
    container.setScale(1);
    container.setBitmapData(main->bitmapDataMaster->getItemImage(tresure.imageNo));
    const double width = container.width(), height = container.height();
    const double longer = height > width ? height : width;
    // The longer side is brought to 150: a 300 by 200 picture gets scale 0.5 and shows as 150 by
    // 100. A picture without size skips the division.
    if (longer > 0) container.setScale(PICTURE_SIZE / longer);

    inspector.child<rt::TextField>("name_txt").setText(tresure.trueName);
    inspector.child<rt::TextField>("flavor_txt").setText(tresure.flavor);
    money_->setText(MyUtil::numberFormat(tresure.hyoukagaku));
    TW_STRING = tresure.trueName + "を発見しました\n" + tresure.flavor;
}

void FindTresure::_start() {
    if (isStart) return;
    Base_pop::_start();
    main->soundMaster->playSE(SoundMaster::SE_SPECIAL_NOTICE);
    dialog.gotoAndPlay(2);
    step = 1;
    inspector.setY(isAdStartOK ? INSPECTOR_Y_WITH_AD : INSPECTOR_Y_ALONE);
    child("dialog.frame_mc.waku").setVisible(isAdStartOK);
}

void FindTresure::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(child("dialog.frame_mc.ok_btn"), {this, [this] { closeFlg = true; }});
    clicks.addEventListener(inspector.child("tw_btn"), {this, [this] { _tw_btn_flg = true; }});
}

void FindTresure::play_loop() {
    Base_pop::play_loop();
    // A close tapped during the opening is dropped; a share waits for the opening to end.
    closeFlg = false;
}

bool FindTresure::my_loop() {
    // While the opening clip plays, the frame ends here and neither button is acted on.
    if (Base_pop::my_loop() || dialog.isPlaying()) return true;
    if (step != 1) return false;
    if (closeFlg) {
        main->soundMaster->playSE(SoundMaster::SE_CLICK);
        playCloseTween();
        return true;
    }
    // play_loop does not clear this flag, so the exchange does; otherwise one tap would share
    // again every frame.
    if (std::exchange(_tw_btn_flg, false)) {
        main->soundMaster->playSE(SoundMaster::SE_CLICK);
        if (pm) pm->callSharePop(TW_STRING);
        return true;
    }
    return false;
}

void FindTresure::_stop() {
    // The base does nothing for a closed notice, and neither may the marking and the save that follow it.
    if (!isStart) return;
    Base_pop::_stop();
    step = 0;
    // A share tap that was never served must not fire at the next opening.
    _tw_btn_flg = false;
    if (!data_ || !manager) return;
    manager->archives->setNotifiedNewTresurePop(data_->index);
    manager->_save("オタカラ発見を通知しました！");
}

void FindTresure::_remove() {
    Base_pop::_remove();
    money_->destroy();
    container.destroy();
    data_ = nullptr;
}
