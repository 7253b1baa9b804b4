#pragma once

#include "shell/MyUtil.h"
#include "state/OrderProperty.h"
#include "story/PlainPop.h"

/// Announces a new order.
class NotifyOrder : public PlainPop {
public:
    NotifyOrder() : PlainPop("NotifyOrder", "オーダー受注") { setButtons("とじる"); }

    void setup(const OrderProperty& order) {
        setHtmlMessage(order.title + "<BR><BR>" + order.naiyou + "<BR><BR>報酬：" +
                       MyUtil::numberFormat(order.rewardMoney));
    }
};
