#pragma once

#include "shell/standin/StandInPop.h"

/// The open and the completed customer orders. A stand-in so far.
class OrderList : public StandInPop {
public:
    OrderList() : StandInPop("OrderList", "オーダー") {}

    void setup() {}
};
