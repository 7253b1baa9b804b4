/*
 * Fills a dialog with an order's title, text and reward, slides it in and closes it on a tap. Both
 * movements are registered once in the constructor and reused for each showing. The close listener
 * sets a flag that my_loop reads only when the base loop returns false.
 */
#include "story/NotifyOrder.h"

#include <utility>

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MyUtil.h"
#include "state/OrderProperty.h"

namespace {

constexpr double BG_ALPHA = 0.5;

}  // namespace

NotifyOrder::NotifyOrder() : Base_pop("NotifyOrder"), dialog_(child("dialog")) {
    name = "NotifyOrder";
    setDummySprite();
    rt::MovieClip& reward = dialog_.child("reward_money_mc");
    money_ = std::make_unique<LinkedTextFieldIcon>(reward.child<rt::DisplayObject>("moneyICON"),
                                                   reward.child<rt::TextField>("money_txt"));
    auto& bg = child<rt::DisplayObject>("bg");
    registTween(createOpenTween(dialog_, &bg, DIALOG_Y, BG_ALPHA), createCloseTween(dialog_, &bg, CLOSE_TO_Y));
}

NotifyOrder::~NotifyOrder() = default;

void NotifyOrder::setup(const OrderProperty& order) {
    if (isRemoved()) return;
    dialog_.child<rt::TextField>("title_txt").setHtmlText(order.title);
    dialog_.child<rt::TextField>("naiyou_txt").setText(order.naiyou);
    dialog_.child("reward_money_mc").setVisible(true);
    money_->setText(MyUtil::numberFormat(order.rewardMoney));
}

void NotifyOrder::_start() {
    if (isStart) return;
    Base_pop::_start();
    // A tap left over from an earlier showing must not close this one.
    close_flg = 0;
    playStartTween();
}

void NotifyOrder::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_.child("close_btn"), {this, [this] { close_flg = 1; }});
}

bool NotifyOrder::my_loop() {
    if (Base_pop::my_loop()) return true;
    // No per-frame reset touches the flag, so a tap made while the base loop returns true is kept
    // until this line takes it.
    if (!std::exchange(close_flg, 0)) return false;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    playCloseTween();
    return true;
}

void NotifyOrder::_remove() {
    if (isRemoved()) return;
    Base_pop::_remove();
    money_->destroy();
}
