#pragma once

#include <memory>

#include "shell/ClipEX.h"

class LinkedTextFieldIcon;
class OrderData;

/// The order list's row for one customer order, current ("normal") or completed ("cleared"). The host registers
/// `uketoru_btn` of a current row and calls jumpToOwnerTownScene when a met order's button is tapped.
class OrderListMC : public ClipEX {
public:
    enum ViewMode { VIEW_CURRENT = 0, VIEW_CLEARED = 1 };
    /// The gap between the reward and its unit mark.
    static constexpr double TANNI_SPACE = 10;

    OrderListMC();
    ~OrderListMC() override;

    void setData(std::shared_ptr<OrderData> order, bool cleared);
    /// Shows a current order's clear mark while its condition is met.
    void check();
    bool isJokenTassei() const;
    /// Goes straight to the orderer's district, without the journey's time.
    void jumpToOwnerTownScene();
    /// Goes to the street of district `area`; the town registers it.
    static inline void (*toDistrict)(int area) = nullptr;
    void _remove() override;

    const std::shared_ptr<OrderData>& getData() const { return data_; }
    int viewMode() const { return viewMode_; }

private:
    std::shared_ptr<OrderData> data_;
    int viewMode_ = VIEW_CURRENT;
    std::unique_ptr<LinkedTextFieldIcon> moneyText_;
    bool removed_ = false;
};
