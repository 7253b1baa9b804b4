#pragma once

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyUtil.h"
#include "state/OrderProperty.h"
#include "story/PlainPop.h"

/// Announces a fulfilled order, with a rectangle advert.
class CompleteOrder : public PlainPop {
public:
    CompleteOrder() : PlainPop("CompleteOrder", "オーダー達成！") {
        setButtons("とじる");
        registAd(main->ad_rectan_390, &list());
    }

    void setup(const OrderProperty& order) {
        setHtmlMessage(order.title + "<BR><BR>報酬：" + MyUtil::numberFormat(order.rewardMoney) + "<BR>クーポン：1枚");
    }

    void _start() override {
        PlainPop::_start();
        SoundMaster::playSE(SoundMaster::SE_STAMP);
    }
};
