/*
 * Runs the purchase dialog as a small state machine around one item and a coupon switch. The click
 * handlers just latch a button number; my_loop acts on it, and play_loop clears it after the base
 * class has run. Both the coupon switch and the tutorial's top-up of the wallet go through reload,
 * which derives the cost and redraws the price and the buy button. setup must come before _start,
 * since _start refuses to open without an item.
 */
#include "appraisal/BuyCheck.h"

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "media/TextColor.h"
#include "media/TextReplace.h"
#include "parts/ExtendBasicScene.h"
#include "parts/MiniItemContainer.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"
#include "story/Help.h"

namespace {

/// The item stands on the floor of its frame in the dialog.
constexpr rt::Point IMAGE_FOOT{0, 44};

}  // namespace

BuyCheck::BuyCheck()
    : Base_pop("BuyCheck"),
      dialog_(&child("dialog")),
      in_(&dialog_->child("_in")),
      images_(&in_->addNew<MiniItemContainer>()) {
    name = "BuyCheck";
    // Taller displays keep the wallet at the top edge, under the header.
    child("wallet_mc").setY(child("wallet_mc").y() - main->pro->displayDifferHeight / 2.0);
    Utility::toEnabled(in_->child("shortage_mc"));
    setDummySprite();
    images_->name = "images";
    images_->setPosition(IMAGE_FOOT.x, IMAGE_FOOT.y);
    in_->setChildIndex(*images_, 1);
    stockRp_ = std::make_unique<TextReplace>(in_->child<rt::TextField>("coupon_btn.stock_txt"));
    priceText_ = std::make_unique<LinkedTextFieldIcon>(in_->child<rt::DisplayObject>("moneyICON"),
                                                       in_->child<rt::TextField>("price_txt"));
    // Frame 1 is the resting state; _start plays on from OPEN_FRAME.
    dialog_->gotoAndStop(1);
}

BuyCheck::~BuyCheck() = default;

// Each purchase starts with the coupon off and the tutorial phase cleared, while no_tutorial_flg
// lasts, so a finished tutorial is not checked again. After _remove, images_ is null and just the
// fields are set.
void BuyCheck::setup(std::shared_ptr<OBJECT_ITEM> item) {
    _data = std::move(item);
    _use_coupon_flg = 0;
    TUTORIAL_PHASE = 0;
    if (!_data || !images_) return;
    if (_data->objectData()) images_->setImage(*_data->objectData());
    in_->child<rt::TextField>("name_txt").setText(_data->tresureData() ? _data->tresureData()->fakeName : "");
    _cost = _data->price();
}

void BuyCheck::_start() {
    // A purchase needs an item; without one the popup stays shut rather than sell nothing.
    if (isStart || !_data || isRemoved()) return;
    Base_pop::_start();
    reload();
    SoundMaster::playSE(SoundMaster::SE_LUPE);
    dialog_->gotoAndPlay(OPEN_FRAME);
    step = 1;
}

void BuyCheck::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(in_->child("buy_btn"), {this, [this] { buttonFlg = BTN_BUY; }});
    clicks.addEventListener(in_->child("cancel_btn"), {this, [this] { buttonFlg = BTN_CANCEL; }});
    clicks.addEventListener(in_->child("coupon_btn"), {this, [this] { buttonFlg = BTN_COUPON; }});
}

void BuyCheck::play_loop() {
    Base_pop::play_loop();
    // Clearing last means that a tap that my_loop ignored, for instance during the opening, does
    // not fire on a later frame.
    buttonFlg = 0;
}

bool BuyCheck::moneyShort() const {
    // The exact price is enough: 500 in the wallet buys an item at 500, and 499 does not.
    return manager->daily->money() < _cost;
}

void BuyCheck::reload() {
    if (!_data || !in_) return;
    const DailyData& daily = *manager->daily;
    child<rt::TextField>("wallet_mc.money_txt").setText(MyUtil::numberFormat(daily.money()));
    const int coupons = manager->coupon();
    rt::MovieClip& check = in_->child("coupon_btn.check_mc");
    if (_use_coupon_flg == 1) {
        _cost = _data->couponValue();
        in_->child("waribiki_mc").setVisible(true);
        check.gotoAndStop(2);
        priceText_->setHtmlText(Utility::getColorHtmlText(MyUtil::numberFormat(_cost), COUPON_PRICE_COLOR));
        // What will be left after this purchase.
        stockRp_->replace({{"NN", Utility::getColorHtmlText(std::to_string(coupons - 1), TextColor::RED)}});
    } else {
        _cost = _data->price();
        in_->child("waribiki_mc").setVisible(false);
        check.gotoAndStop(1);
        priceText_->setHtmlText(Utility::getColorHtmlText(MyUtil::numberFormat(_cost), PRICE_COLOR));
        stockRp_->replace({{"NN", coupons}});
    }
    rt::MovieClip& buy_btn = in_->child("buy_btn");
    rt::MovieClip& shortage = in_->child("shortage_mc");
    // This test reads _cost, so it has to follow the branch above that sets it.
    if (moneyShort()) {
        main->pro->toButtonDark(buy_btn);
        shortage.setVisible(true);
        shortage.play();
    } else {
        main->pro->toButtonNormal(buy_btn);
        shortage.setVisible(false);
        shortage.gotoAndStop(1);
    }
}

// A phase other than 0 skips the check on later frames. With both tutorial bits set, the method
// restores the cancel button and turns itself off through no_tutorial_flg.
bool BuyCheck::tutorialCheck() {
    if (no_tutorial_flg == 1 || TUTORIAL_PHASE != 0) return false;
    const int bits = manager->flags->tutorialFlg();
    if ((bits & TutorialFlags::HOW_TO_COMMAND1) == 0) {
        // The first purchase: the finger points at buy, and the player can always afford it.
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_COMMAND1;
        if (scene) scene->setAssist("", in_->child("buy_btn"));
        main->pro->toButtonDark(in_->child("cancel_btn"));
        // A wallet of 300 against a price of 500 is raised to 500; the reload then lifts the
        // shortage mark and the dark buy button.
        if (manager->daily->money() < _data->price()) {
            manager->daily->setMoney(_data->price());
            reload();
        }
    } else if ((bits & TutorialFlags::VIEW_COUPON) == 0) {
        if (scene && scene->pm) scene->pm->callHelp(Help::DIRECT_COMMAND7);
        // Saving the bit now keeps the help from opening again on the next frame.
        manager->flags->setTutorialFlg(bits | TutorialFlags::VIEW_COUPON);
        return true;
    }
    if (TUTORIAL_PHASE == 0) {
        main->pro->toButtonNormal(in_->child("cancel_btn"));
        no_tutorial_flg = 1;
    }
    return false;
}

bool BuyCheck::my_loop() {
    if (Base_pop::my_loop()) return true;
    // Taps during the opening are dropped.
    if (dialog_->isPlaying()) return true;
    if (tutorialCheck()) return true;
    if (step != 1) return false;
    switch (buttonFlg) {
        case BTN_BUY:
            // The wallet is tested here as well, so a tap on the darkened button ends in the
            // cancel sound instead of a purchase.
            if (moneyShort()) {
                SoundMaster::playSE(SoundMaster::SE_CANCEL);
                return false;
            }
            SoundMaster::playSE(SoundMaster::SE_BUY);
            bought_flg = 1;
            // The item gets its coupon mark at this point and not when the switch is toggled, so
            // cancelling leaves it unmarked.
            if (_use_coupon_flg == 1) _data->useCoupon();
            // Step 0 keeps later taps from reaching the switch until _start sets it to 1 again.
            step = 0;
            _stop();
            return false;
        case BTN_CANCEL:
            // During the first-purchase tutorial cancel does nothing, which leaves buying as the
            // way out.
            if (TUTORIAL_PHASE != 0) return false;
            bought_flg = 0;
            SoundMaster::playSE(SoundMaster::SE_CANCEL);
            step = 0;
            _stop();
            return false;
        case BTN_COUPON:
            if (manager->coupon() < 1) {
                SoundMaster::playSE(SoundMaster::SE_CANCEL);
                return false;
            }
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            // Flips between 0 and 1; reload then picks the matching price.
            _use_coupon_flg = 1 - _use_coupon_flg;
            reload();
            return false;
        default:
            return false;
    }
}

// A second call returns at once. The nulled pointers are what setup and reload test before
// touching the dialog, and priceText_ is destroyed before its owner lets go of it.
void BuyCheck::_remove() {
    if (isRemoved()) return;
    Base_pop::_remove();
    if (images_) images_->_remove();
    images_ = nullptr;
    if (priceText_) priceText_->destroy();
    priceText_.reset();
    if (stockRp_) stockRp_->_remove();
    stockRp_.reset();
    _data.reset();
    scene = nullptr;
    in_ = nullptr;
}
