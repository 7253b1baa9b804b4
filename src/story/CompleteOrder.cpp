/*
 * Runs the reward card off the dialog's timeline: frame scripts set in the constructor hide the
 * parts at frame 2, bring in the card and the stamp at their own frames and show the close button
 * on the last. setup fills in the title and the reward; _start plays from frame 2 and places the
 * parts by whether the advert may show. A close tap is latched in close_flg and carried out in
 * my_loop.
 */
#include "story/CompleteOrder.h"

#include <utility>

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MyUtil.h"
#include "state/OrderProperty.h"

CompleteOrder::CompleteOrder()
    : Base_pop("CompleteOrder"),
      dialog_(child("dialog")),
      shousai_(dialog_.child("shousai")),
      stamp_(dialog_.child("stamp_mc")) {
    name = "CompleteOrder";
    setDummySprite();
    autoBannerStop = true;
    registAd(main->ad_rectan_540, &dialog_.child<rt::DisplayObject>("ad_540"));
    rt::MovieClip& reward = shousai_.child("_in.reward_money_mc");
    money_ = std::make_unique<LinkedTextFieldIcon>(reward.child<rt::DisplayObject>("moneyICON"),
                                                   reward.child<rt::TextField>("money_txt"));
    dialog_.addFrameScript(1, [this] { dialog_.stop(); });
    // _start plays from this frame, so a reopened popup hides the finished card, stamp and button
    // again.
    dialog_.addFrameScript(2, [this] {
        dialog_.child("close_btn").setVisible(false);
        shousai_.setVisible(false);
        stamp_.setVisible(false);
    });
    dialog_.addFrameScript(CARD_FRAME, [this] {
        shousai_.setVisible(true);
        shousai_.gotoAndPlay(2);
    });
    dialog_.addFrameScript(STAMP_FRAME, [this] {
        stamp_.setVisible(true);
        stamp_.gotoAndPlay(2);
    });
    dialog_.addFrameScript(60, [] { SoundMaster::playSE(SoundMaster::SE_STAMP); });
    dialog_.addFrameScript(LAST_FRAME, [this] {
        dialog_.stop();
        SoundMaster::playSE(SoundMaster::SE_E11);
        dialog_.child("close_btn").setVisible(true);
    });
    dialog_.gotoAndStop(1);
}

CompleteOrder::~CompleteOrder() = default;

void CompleteOrder::setup(const OrderProperty& order) {
    // After _remove, money_ has been destroyed and must not be written to.
    if (isRemoved()) return;
    shousai_.child<rt::TextField>("_in.title_txt").setHtmlText(order.title);
    money_->setText(MyUtil::numberFormat(order.rewardMoney));
}

void CompleteOrder::_start() {
    if (isStart) return;
    Base_pop::_start();
    close_flg = 0;
    dialog_.gotoAndPlay(2);
    // Without the advert the card stands at 324 + 200 = 524 and the stamp at 300 + 200 = 500, so
    // the stamp keeps its place on the card.
    const double shift = isAdStartOK ? 0 : WITHOUT_AD_SHIFT;
    dialog_.child("waku").setVisible(isAdStartOK);
    shousai_.setY(CARD_Y + shift);
    stamp_.setY(STAMP_Y + shift);
}

void CompleteOrder::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_.child("close_btn"), {this, [this] { close_flg = 1; }});
}

bool CompleteOrder::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (std::exchange(close_flg, 0)) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        _stop();
        return true;
    }
    // True means still busy. The result turns false at frame 41, one frame before the card comes
    // in, not when the clip ends at 68.
    return dialog_.currentFrame() < IDLE_FRAME;
}

void CompleteOrder::_remove() {
    if (isRemoved()) return;
    Base_pop::_remove();
    money_->destroy();
}
