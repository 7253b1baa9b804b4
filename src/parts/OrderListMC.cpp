/*
 * Shows one order as a list row, either current or cleared. setData chooses the view and fills in
 * the texts, portrait and reward, then check decides on the mark of a fulfilled order. Later
 * changes to the order's flag appear only when check runs again. removed_ guards the methods that
 * touch the clips once _remove has run.
 */
#include "parts/OrderListMC.h"

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "shell/Main.h"
#include "shell/SceneController.h"
#include "state/MyUtil.h"
#include "state/NPCData.h"
#include "state/OrderData.h"
#include "state/Pro.h"
#include "state/Utility.h"

namespace {

// Any missing link, from Main to the order's property, yields null, which callers treat as having
// no owner.
const NPCData* ownerOf(const Main* main, const OrderData* order) {
    if (!main || !order || !order->property) return nullptr;
    return main->pro->NPC_DB[order->property->owner];
}

}  // namespace

OrderListMC::OrderListMC() : ClipEX("OrderListMC") {
    auto& holder = child<BitmapContainer>("charContainer");
    holder.autoAlignX = BitmapContainer::AlignX::Center;
    holder.autoAlignY = BitmapContainer::AlignY::Bottom;
    auto& reward = child("reward_money_mc");
    moneyText_ = std::make_unique<LinkedTextFieldIcon>(reward.child<rt::DisplayObject>("moneyICON"),
                                                       reward.child<rt::TextField>("money_txt"),
                                                       rt::TextField::AutoSize::Center);
    for (const char* part :
         {"title_txt", "naiyou_txt", "charContainer", "reward_money_mc", "clear_mark", "slash_line"}) {
        Utility::toEnabled(child<rt::DisplayObject>(part));
    }
    gotoAndStop("normal");
}

OrderListMC::~OrderListMC() = default;

void OrderListMC::setData(std::shared_ptr<OrderData> order, bool cleared) {
    // The order is stored before the early return, so isJokenTassei answers for it even when
    // nothing is drawn.
    data_ = std::move(order);
    if (removed_ || !data_ || !data_->property) return;
    viewMode_ = cleared ? VIEW_CLEARED : VIEW_CURRENT;
    gotoAndStop(cleared ? "cleared" : "normal");
    child("clear_mark").setVisible(false);
    child<rt::DisplayObject>("slash_line").setVisible(cleared);
    child("uketoru_btn").setVisible(!cleared);

    const OrderProperty& property = *data_->property;
    // The title is read as HTML, while the description is plain text, so tags in it would show
    // literally.
    child<rt::TextField>("title_txt").setHtmlText(property.title);
    child<rt::TextField>("naiyou_txt").setText(property.naiyou);
    const NPCData* owner = ownerOf(main, data_.get());
    child<BitmapContainer>("charContainer")
        .setBitmapData(owner ? main->bitmapDataMaster->getNPCImage(owner->imageNo) : nullptr);

    // The amount has to be set before the unit is placed, because the unit follows the text's
    // width: x 40 and width 60 put it at 100 plus TANNI_SPACE.
    moneyText_->setText(MyUtil::numberFormat(property.rewardMoney));
    auto& reward = child("reward_money_mc");
    const auto& money_txt = reward.child<rt::TextField>("money_txt");
    reward.child("tanni_mc").setX(money_txt.x() + money_txt.width() + TANNI_SPACE);
    check();
}

void OrderListMC::check() {
    // A cleared row keeps the mark hidden, as setData left it, even if the order's flag is still
    // 1.
    if (removed_ || viewMode_ == VIEW_CLEARED) return;
    child("clear_mark").setVisible(isJokenTassei());
}

bool OrderListMC::isJokenTassei() const {
    return data_ && data_->joken_tassei_flg == 1;
}

void OrderListMC::jumpToOwnerTownScene() {
    // After _remove data_ is null, so this gives no owner and the call ends quietly. An unset
    // toDistrict is skipped too.
    const NPCData* owner = ownerOf(main, data_.get());
    if (removed_ || !owner) return;
    if (toDistrict) toDistrict(owner->myAreaNo);
}

void OrderListMC::_remove() {
    if (removed_) return;
    // Set first, so a second call returns at once. The portrait holder and money text are
    // destroyed while the row's children can still be looked up, before the base class clears up.
    removed_ = true;
    child<BitmapContainer>("charContainer").destroy();
    if (moneyText_) moneyText_->destroy();
    moneyText_.reset();
    data_.reset();
    ClipEX::_remove();
}
