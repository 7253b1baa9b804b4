/*
 * Presents a finished sale in a dialog whose parts appear one after another. setup writes the
 * texts and prepares the share message; _start then arranges the parts for the case with or
 * without an advert and plays a newly built entrance. ad_start_flg holds back my_loop until the
 * dialog has slid in. The two buttons only set flags, which my_loop reads and frameEnd clears.
 */
#include "appraisal/SellResult.h"

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"

namespace tween = rt::tween;

namespace {

constexpr const char* FAREWELL = "またのご来店を心よりお待ちしております";
/// The mark after the amount keeps this distance to the amount's right edge.
constexpr double MARK_GAP = 13;

}  // namespace

SellResult::SellResult()
    : Base_pop("SellResult"),
      dialog(child("dialog")),
      total_mc(child("dialog.total_mc")),
      fukidashi(child("dialog.fukidashi")),
      container(child<BitmapContainer>("dialog.container")) {
    MY_BGM = SoundMaster::BGM_APPRAISE_RESULT;
    autoBannerStop = true;
    setDummySprite();
    registAd(main->ad_rectan_480, &child<rt::DisplayObject>("dialog.waku.ad_480"));
    container.autoAlignX = BitmapContainer::AlignX::Center;
    container.autoAlignY = BitmapContainer::AlignY::Bottom;
    amount_ = std::make_unique<LinkedTextFieldIcon>(
        total_mc.child("moneyICON"), total_mc.child<rt::TextField>("money_txt"), rt::TextField::AutoSize::Center);
    countText_ = std::make_unique<TextReplace>(total_mc.child<rt::TextField>("count_txt"));
    child<rt::TextField>("dialog.tw_btn.label").setText("シェア");
    child<rt::TextField>("dialog.ok_btn.label").setText("OK");
    // The resting positions are remembered before anything moves. layout and entrance work from
    // them, so repeated openings do not add up their offsets.
    dialogY_ = dialog.y();
    totalY_ = total_mc.y();
    twY_ = child("dialog.tw_btn").y();
    staffY_ = container.y();
}

// Defined here because the unique_ptr members need types that the header only declares.
SellResult::~SellResult() = default;

// Must run before the dialog opens, since _start writes no texts itself. The count passes through
// Han2Zen for the dialog but goes into the share message as it is.
void SellResult::setup(double total, double /*margin*/, int count, PopManager& popManager) {
    pm = &popManager;
    TOTAL = total;
    countText_->replace({{"XX", MyUtil::Han2Zen(std::to_string(count))}});
    container.setBitmapData(main->bitmapDataMaster->getTavrinshiImage(0));

    amount_->setText(MyUtil::numberFormat(total));
    const auto& amount = total_mc.child<rt::TextField>("money_txt");
    // Placed after the amount's text is set, because the field's width follows it: an amount at x
    // 100 and 80 wide puts the mark at 193.
    total_mc.child("tanni_mc").setX(amount.x() + amount.width() + MARK_GAP);

    fukidashi.child<rt::TextField>("serifu_txt").setText(FAREWELL);
    TW_STRING = "今回の査定総額:" + MyUtil::numberFormat(total) + "\n計" + std::to_string(count) +
                "品を上記の価格で買い取りました\n" + FAREWELL;
}

void SellResult::_start() {
    if (isStart) return;
    main->soundMaster->chudanBGM();
    Base_pop::_start();
    layout();
    // Reset for each opening, so that a dialog shown again also ignores input until it has slid
    // in.
    ad_start_flg = false;
    if (entrance_) entrance_->stop();
    entrance_ = entrance();
    entrance_->play();
}

// Without an advert its frame and the speech bubble are hidden and the decoration is shown, while
// the total moves down by 50 and the share button by 100.
void SellResult::layout() {
    child("dialog.waku").setVisible(isAdStartOK);
    fukidashi.setVisible(isAdStartOK);
    child<rt::DisplayObject>("dialog.deco").setVisible(!isAdStartOK);
    total_mc.setY(totalY_ + (isAdStartOK ? 0 : 50));
    child("dialog.tw_btn").setY(twY_ + (isAdStartOK ? 0 : 100));
}

// Builds the whole sequence for one opening. The dialog arrives at 0.6 s, the total fades in from
// 1.1 to 1.8 s, the share button, staff picture and bubble follow from 2.3 s, and OK appears at
// about 3.1 s. The hiding steps are part of the sequence, so every opening starts from the same
// state wherever the last one was stopped.
rt::TweenPtr SellResult::entrance() {
    rt::DisplayObject& share = child("dialog.tw_btn");
    rt::DisplayObject& ok = child("dialog.ok_btn");
    SoundMaster& sound = *main->soundMaster;
    const auto playSE = [this, &sound](const char* id) {
        return tween::call(*this, [&sound, id] { sound.playSE(id); });
    };
    // Copied when the sequence is built, so the staff picture follows the advert state of that
    // moment. Without an advert it slides but stays invisible.
    const bool approved = isAdStartOK;
    return tween::serial({
        tween::set(total_mc, {.alpha = 0, .visible = false}),
        tween::set(share, {.alpha = 0, .visible = false}),
        tween::set(ok, {.visible = false}),
        tween::set(fukidashi, {.scaleX = 0.2, .scaleY = 0.2, .alpha = 0}),
        tween::set(container, {.y = staffY_ + container.height(), .alpha = 0, .visible = false}),
        tween::set(dialog, {.y = dialogY_ + 300, .alpha = 0}),
        playSE(SoundMaster::SE_MEKURU),
        tween::to(dialog, {.y = dialogY_, .alpha = 1}, 0.6),
        tween::call(*this, [this] { ad_start_flg = true; }),
        tween::wait(0.5),
        tween::parallel({tween::to(total_mc, {.alpha = 1, .visible = true}, 0.7),
                         tween::serial({tween::wait(0.3), playSE(SoundMaster::SE_BUY)})}),
        tween::wait(0.5),
        tween::parallel({
            tween::to(share, {.alpha = 1, .visible = true}, 0.4),
            tween::to(container, {.y = staffY_, .alpha = approved ? 1.0 : 0.0, .visible = approved}, 0.4),
            tween::serial({tween::wait(0.4),
                           tween::to(fukidashi, {.scaleX = 1, .scaleY = 1, .alpha = 1}, 0.4, rt::ease::circOut)}),
        }),
        playSE(SoundMaster::SE_TAVRINGO),
        tween::set(ok, {.visible = true}),
    });
}

// The handlers only set flags, so the actions run in my_loop, subject to its checks, and not in
// the middle of event handling.
void SellResult::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(child("dialog.ok_btn"), {this, [this] { closeFlg = true; }});
    clicks.addEventListener(child("dialog.tw_btn"), {this, [this] { _tw_btn_flg = true; }});
}

bool SellResult::my_loop() {
    // Nothing is handled during the slide-in; frameEnd discards what was pressed meanwhile.
    if (Base_pop::my_loop() || !ad_start_flg) return true;
    // Closing is checked first, so if both buttons were pressed in one frame the share pop does
    // not open.
    if (closeFlg) {
        main->soundMaster->playSE(SoundMaster::SE_CLICK);
        playCloseTween();
        return true;
    }
    if (_tw_btn_flg) {
        _tw_btn_flg = false;
        main->soundMaster->playSE(SoundMaster::SE_CLICK);
        if (pm) pm->callSharePop(TW_STRING);
    }
    return false;
}

void SellResult::frameEnd() {
    closeFlg = false;
    _tw_btn_flg = false;
}

void SellResult::_stop() {
    if (!isStart) return;
    // Stops the remaining steps, so no sound plays and no part appears after the dialog has
    // closed.
    if (entrance_) entrance_->stop();
    Base_pop::_stop();
}

void SellResult::_remove() {
    // The entrance moves the container and the total, so it is stopped before they are torn down.
    if (entrance_) entrance_->stop();
    Base_pop::_remove();
    amount_->destroy();
    countText_->_remove();
    container.destroy();
}
