#pragma once

#include "shell/standin/StandInPop.h"

class OrderProperty;

/// Announces a new order. A stand-in so far.
class NotifyOrder : public StandInPop {
public:
    NotifyOrder() : StandInPop("NotifyOrder", "新しいオーダー") {}

    void setup(const OrderProperty& /*order*/) {}
};
