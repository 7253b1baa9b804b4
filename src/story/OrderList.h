#pragma once

#include <memory>
#include <vector>

#include "state/OrderData.h"
#include "story/PlainPop.h"

/// The open orders, each with its hand-over button, and the completed ones. The button of an order that is ready
/// jumps to the orderer's district.
class OrderList : public PlainPop {
public:
    OrderList() : PlainPop("OrderList", "オーダー一覧") { setButtons("とじる"); }

    void setup();
    /// Sets LOAD_AREA to the orderer's district and goes there.
    void jumpToOwnerTownScene(const OrderData& order);

    static constexpr double ROW_HEIGHT = 58;

private:
    void addEvent() override;
    bool idle() override;
    void frameEnd() override {
        PlainPop::frameEnd();
        row_flg_ = 0;
    }

    std::vector<std::shared_ptr<OrderData>> current_;
    std::vector<std::shared_ptr<rt::MovieClip>> rows_;
    int row_flg_ = 0;  ///< the row number + 1 of the tapped hand-over button
};
