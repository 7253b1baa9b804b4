#pragma once

#include "shell/standin/StandInPop.h"

class OrderProperty;

/// Announces a fulfilled order. A stand-in so far.
class CompleteOrder : public StandInPop {
public:
    CompleteOrder() : StandInPop("CompleteOrder", "オーダー達成") {}

    void setup(const OrderProperty& /*order*/) {}
};
