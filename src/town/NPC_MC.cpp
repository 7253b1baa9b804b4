/*
 * Binds a street figure to its master row, decides which of the person's orders is open or on
 * offer, and turns a tap into one queued line plus a change of order state. setNPCData() stores
 * the row and runs check(), which fills the two order pointers and the balloon; touch() acts on
 * what check() left there. A check() therefore has to run between the tap that completes an order
 * and the next tap.
 */
#include "town/NPC_MC.h"

#include <stdexcept>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/NPCTextLayer.h"
#include "shell/Main.h"
#include "state/NPCData.h"
#include "state/OrderData.h"
#include "state/OrderProperty.h"
#include "state/StatusManager.h"

NPC_MC::NPC_MC() : ClipEX("NPC_MC") {
    auto& sp = child<rt::DisplayObject>("sp");
    hitArea = &sp;
    sp.setVisible(false);
    child("fukidashi").gotoAndStop("normal");
}

void NPC_MC::showPortrait(const std::shared_ptr<rt::BitmapData>& picture) {
    rt::MovieClip& body = child("body");
    body.removeChildren();
    if (!picture) return;
    auto& holder = body.addNew<BitmapContainer>();
    holder.setBitmapData(picture);
    // A picture 300 high gets the scale 0.5, used for both axes so that its proportions hold.
    const double scale = FIGURE_HEIGHT / picture->height();
    holder.setScaleX(scale);
    holder.setScaleY(scale);
    holder.alignCenterXBottomY();
}

void NPC_MC::setPortrait(const std::string& pictureName) {
    showPortrait(main->bitmapDataMaster->getBitmapData(pictureName));
}

void NPC_MC::setNPCData(const NPCData& data) {
    // Kept as a pointer, so the row has to outlive this figure or its _remove().
    _myData = &data;
    showPortrait(main->bitmapDataMaster->getNPCImage(data.imageNo));
    check();
}

void NPC_MC::check() {
    if (!_myData) return;
    const DailyData& daily = *manager->daily;
    // Dropped first, so that the same call can go on to the person's next order.
    if (juchuchuOrder && juchuchuOrder->clear_flg) juchuchuOrder = nullptr;
    if (!juchuchuOrder) {
        for (const auto& order : daily.clientOrders) {
            if (order->property->owner == _myData->npcID && order->clear_flg == 0) {
                juchuchuOrder = order;
                break;
            }
        }
    }
    // A new order is offered only while none is open. The first order without a clear decides
    // alone: in chapter 2, with the first one cleared and the next due in chapter 3, nothing is
    // offered.
    if (!juchuchuOrder && !dispatchOrder) {
        for (const OrderProperty* order : _myData->myOrders) {
            if (daily.getOrderClearCount(order->index) != 0) continue;
            // The orders come by their first chapter, so none after this one can have come either.
            if (daily.chapter() >= order->hasseiChapter) dispatchOrder = order;
            break;
        }
    }
    rt::MovieClip& fukidashi = child("fukidashi");
    if (dispatchOrder)
        fukidashi.gotoAndStop("hassei");
    else if (juchuchuOrder && juchuchuOrder->joken_tassei_flg)
        fukidashi.gotoAndStop("tassei");
    else
        fukidashi.gotoAndStop("normal");
}

void NPC_MC::touch() {
    if (!_myData) return;
    const Picture portrait = main->bitmapDataMaster->getNPCImage(_myData->imageNo);
    const auto say = [&](const std::string& line) { NPCTextLayer::notify(portrait, _myData->name, line); };
    if (juchuchuOrder) {
        if (juchuchuOrder->clear_flg) throw std::logic_error("受注中のオーダーは達成フラグが成立している");
        if (juchuchuOrder->joken_tassei_flg) {
            say(juchuchuOrder->property->serifu_tassei);
            // From here on a further touch() throws until check() has dropped the order.
            juchuchuOrder->clear_flg = 1;
        } else {
            say(juchuchuOrder->property->serifu_juchuchu);
        }
        return;
    }
    if (dispatchOrder) {
        say(dispatchOrder->serifu_irai);
        // The exchange empties dispatchOrder as it hands the order over, so a second tap cannot
        // add it twice; a later check() looks for it among the client orders.
        manager->daily->addClientOrder(std::make_shared<OrderData>(std::exchange(dispatchOrder, nullptr)));
        return;
    }
    say(_myData->defaultText);
}

void NPC_MC::_remove() {
    _myData = nullptr;
    juchuchuOrder = nullptr;
    dispatchOrder = nullptr;
    ClipEX::_remove();
}
