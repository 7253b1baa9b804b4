#pragma once

#include "story/PlainPop.h"

/// The question at the day's end while the bag is not empty: sell first at the office, or call it a day.
class DayEndCheck : public PlainPop {
public:
    DayEndCheck();

    void _start() override;

    /// 1 when the player chose to go and sell.
    int toAppraiseSceneFlg = 0;

private:
    void onOk() override;
    void onNg() override;
};
