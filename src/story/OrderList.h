#pragma once

#include <memory>
#include <vector>

#include "shell/Base_pop.h"

class MyScroll;
class OrderData;
class OrderListMC;

/// The order book, on two tabs: the current orders, each with its hand-over button, and the cleared ones. The
/// button of an order whose wanted item is in the bag, appraised, goes straight to the orderer's district through
/// the row. Rows are pooled per list; each list is built once per opening and scrolls while its tab shows.
class OrderList : public Base_pop {
public:
    static constexpr int NONE = 0;
    static constexpr int NOW = 1;
    static constexpr int CLEARED = 2;
    /// The dialog's resting height.
    static constexpr double DIALOG_Y = 508;

    OrderList();
    ~OrderList() override;

    void setup();
    void _start() override;
    void play_loop() override;
    void _remove() override;
    /// While closed: makes the rows of the current orders as the next opening will show them, with their texts and
    /// drawings; anew for the rows whose order changed.
    bool getReadyAhead(double budgetMs) override;

    int view = NONE;
    /// 1 open, 2 closing.
    int step = 0;
    /// Bit 1: the current list was built since the last setup; bit 2: the cleared list.
    int reloaded = 0;

    /// The rows shown, in list order.
    const std::vector<std::shared_ptr<OrderListMC>>& rows(int list) const {
        return list == CLEARED ? clearedRows_ : orderRows_;
    }

private:
    bool my_loop() override;
    void addEvent() override;

    void showList(int list);
    void buildList(int list);
    rt::MovieClip& container(int list);
    /// Takes a row from the list's pool, or makes one, at the end of its rows.
    void addRow(int list);
    /// What a current order's row shows of it: a row made ahead for the same is only put in place at the opening.
    struct RowShows {
        const OrderData* order = nullptr;
        int met = 0;
        bool operator==(const RowShows&) const = default;
    };
    static RowShows showsOf(const OrderData* order);
    /// For each current row made ahead, what it was made for and whether its drawing was made too.
    std::vector<std::pair<RowShows, bool>> rowsAhead_;
    MyScroll* scrollOf(int list) const { return (list == CLEARED ? clearedScroll_ : orderScroll_).get(); }

    rt::MovieClip& dialog_;
    rt::DisplayObject& bg_;
    std::vector<std::shared_ptr<OrderListMC>> orderRows_, clearedRows_;
    std::vector<std::shared_ptr<OrderListMC>> orderPool_, clearedPool_;
    std::shared_ptr<MyScroll> orderScroll_, clearedScroll_;
    rt::TweenPtr switchTween_;

    static constexpr int BTN_CLOSE = 1;
    static constexpr int BTN_NOW = 2;
    static constexpr int BTN_CLEARED = 3;
    int uiButtonFlg = 0;
    /// The tapped row's number from 1; the first tap of a frame counts.
    int list_touch_flg = 0;
};
