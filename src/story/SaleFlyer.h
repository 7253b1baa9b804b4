#pragma once

#include "story/PlainPop.h"

/// The flyer of the day's sale district. It closes once it has been shown a while and OK was tapped.
class SaleFlyer : public PlainPop {
public:
    SaleFlyer() : PlainPop("SaleFlyer", "本日のセール") {}

    void setup(int area, double saleKeisu);
    void _start() override;

    int area = 0;

private:
    bool idle() override;
    void onOk() override;

    int frames_ = 0;
};
