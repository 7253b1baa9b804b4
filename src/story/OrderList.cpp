/*
 * Keeps two lists of order rows in one dialog and cross-fades between them. setup clears the
 * state, makes new scrolls and shows the current orders; showList switches tabs and has buildList
 * fill a list the first time it is needed after that. Rows move between the shown vectors and the
 * pools instead of being made again, and getReadyAhead prepares the current ones while the popup
 * is closed. Listeners only store what was tapped; my_loop acts on it while step is 1, and
 * play_loop drops what is left.
 */
#include "story/OrderList.h"

#include "media/SoundMaster.h"
#include "parts/OrderListMC.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/MyScroll.h"
#include "shell/RowsAhead.h"
#include "state/DailyData.h"
#include "state/OrderData.h"
#include "state/Pro.h"
#include "state/StatusManager.h"

namespace tween = rt::tween;

namespace {

constexpr double OPEN_DROP = 500;
constexpr double SLIDE_IN_SEC = 0.7;
constexpr double BG_IN_SEC = 0.4;
constexpr double BG_ALPHA = 0.5;
constexpr double CLOSE_TO_Y = 1008;
constexpr double SWITCH_SEC = 0.3;

}  // namespace

OrderList::OrderList() : Base_pop("OrderList"), dialog_(child("dialog")), bg_(child<rt::DisplayObject>("bg")) {
    name = "OrderList";
    setDummySprite();
    // The opening sets its start values itself, because an earlier close has moved the dialog
    // away. Its y starts at 508 + 500 = 1008, the same height to which the close sends it.
    registTween(
        tween::serial({tween::set(dialog_, {.y = DIALOG_Y + OPEN_DROP, .alpha = 1}), tween::set(bg_, {.alpha = 0}),
                       tween::parallel({tween::to(dialog_, {.y = DIALOG_Y}, SLIDE_IN_SEC, rt::ease::circOut),
                                        tween::to(bg_, {.alpha = BG_ALPHA}, BG_IN_SEC)})}),
        createCloseTween(dialog_, &bg_, CLOSE_TO_Y));
}

OrderList::~OrderList() = default;

rt::MovieClip& OrderList::container(int list) {
    return dialog_.child(list == CLEARED ? "clearedContainer" : "orderContainer");
}

void OrderList::setup() {
    if (isRemoved()) return;
    reloaded = 0;
    // There is no view until showList sets one, and with reloaded at 0 both lists count as
    // unbuilt, so changed orders appear at this opening.
    view = NONE;
    for (int list : {NOW, CLEARED}) {
        rt::MovieClip& rows = container(list);
        rows.setVisible(false);
        rows.setAlpha(0);
    }
    // A fresh scroll finds the scene that the popup now belongs to, and the drags that the last closing dropped.
    for (auto* scroll : {&orderScroll_, &clearedScroll_}) {
        if (*scroll) (*scroll)->_remove();
    }
    orderScroll_ = std::make_shared<MyScroll>(container(NOW));
    clearedScroll_ = std::make_shared<MyScroll>(container(CLEARED));
    showList(NOW);
    for (MyScroll* scroll : {orderScroll_.get(), clearedScroll_.get()}) {
        scroll->checkMySize();
        scroll->resetMoment();
        scroll->OrderDepth(0);
    }
}

void OrderList::_start() {
    if (isStart) return;
    Base_pop::_start();
    playStartTween();
    step = 1;
}

void OrderList::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(dialog_.child("close_btn"), {this, [this] { uiButtonFlg = BTN_CLOSE; }});
    clicks.addEventListener(dialog_.child("order_btn"), {this, [this] { uiButtonFlg = BTN_NOW; }});
    clicks.addEventListener(dialog_.child("cleared_btn"), {this, [this] { uiButtonFlg = BTN_CLEARED; }});
}

void OrderList::showList(int list) {
    view = list;
    const int other = list == NOW ? CLEARED : NOW;
    dialog_.child("order_btn").gotoAndStop(list == NOW ? "on" : "off");
    dialog_.child("cleared_btn").gotoAndStop(list == CLEARED ? "on" : "off");
    dialog_.child("waku").gotoAndStop(list == NOW ? 1 : 2);
    // The list numbers double as bits: NOW is 1 and CLEARED is 2, so reloaded reaches 3 once both
    // are built.
    if (!(reloaded & list)) buildList(list);

    for (MyScroll* scroll : {orderScroll_.get(), clearedScroll_.get()}) scroll->resetMoment();
    scrollOf(other)->_stop();
    scrollOf(list)->_start();

    // A quick second switch would otherwise leave two tweens pulling the same alpha in opposite
    // directions.
    if (switchTween_) switchTween_->stop();
    // The hidden list also goes invisible, so that it takes no drags beneath the one on view.
    switchTween_ = tween::parallel({tween::to(container(list), {.alpha = 1, .visible = true}, SWITCH_SEC),
                                    tween::to(container(other), {.alpha = 0, .visible = false}, SWITCH_SEC)});
    switchTween_->play();
}

void OrderList::buildList(int list) {
    reloaded |= list;
    const DailyData& daily = *manager->daily;
    const auto& orders = list == NOW ? daily.clientOrders : daily.orderClearList;
    auto& shown = list == NOW ? orderRows_ : clearedRows_;
    auto& pool = list == NOW ? orderPool_ : clearedPool_;
    rt::MovieClip& rows = container(list);

    // Surplus rows leave from the end: with five shown and three orders, the last two go to the
    // pool.
    while (shown.size() > orders.size()) {
        // A row made ahead for a list that has shrunk since was never put in it.
        if (shown.back()->parent() == &rows) rows.removeChild(*shown.back());
        pool.push_back(std::move(shown.back()));
        shown.pop_back();
    }
    while (shown.size() < orders.size()) addRow(list);
    // rowsAhead_ must keep one entry per shown row, since both are indexed by the order's
    // position.
    if (list == NOW) rowsAhead_.resize(orders.size());

    MyClickManager& clicks = *main->myClickManager;
    double pitch = 0, firstTop = 0;
    for (std::size_t index = 0; index < orders.size(); ++index) {
        OrderListMC& row = *shown[index];
        row.name = (list == NOW ? "order_" : "cleared_") + std::to_string(index + 1);
        // Unchanged texts and pictures are kept as they are, so a row made ahead for the same order costs little here.
        row.setData(orders[index], list == CLEARED);
        // The row now matches its order, drawing included, so getReadyAhead can tell later whether
        // it is still current.
        if (list == NOW) rowsAhead_[index] = {showsOf(orders[index].get()), true};
        rows.addChild(shown[index]);
        if (index == 0) {
            // The first row's bounds set the spacing for the whole list. With y -10 and height
            // 120, the rows go to 10, 130 and 250, so the first one's top edge lies at 0.
            const rt::Rectangle bounds = row.getBounds(row);
            pitch = bounds.height;
            firstTop = bounds.y;
        }
        row.setPosition(0, static_cast<double>(index) * pitch - firstTop);
        row.setVisible(true);
        if (list != NOW) continue;
        rt::DisplayObject& button = row.child("uketoru_btn");
        // Keys start at 1 because 0 means that no row was tapped.
        const int key = static_cast<int>(index) + 1;
        clicks.addEventListener(button, {this, [this, key] {
                                             if (list_touch_flg == 0) list_touch_flg = key;
                                         }});
        clicks.setKey(button, key);
        row.isJokenTassei() ? main->pro->toButtonNormal(button) : main->pro->toButtonDark(button);
    }
    MyScroll& scroll = *scrollOf(list);
    scroll.checkMySize();
    scroll.resetMoment();
    scroll.OrderDepth(0);
}

void OrderList::addRow(int list) {
    auto& shown = list == NOW ? orderRows_ : clearedRows_;
    auto& pool = list == NOW ? orderPool_ : clearedPool_;
    if (!pool.empty()) {
        shown.push_back(std::move(pool.back()));
        pool.pop_back();
        return;
    }
    shown.push_back(std::make_shared<OrderListMC>());
    // The button answers as one piece, so its inner clips can't become the tap target in its
    // place.
    shown.back()->child("uketoru_btn").mouseChildren = false;
}

OrderList::RowShows OrderList::showsOf(const OrderData* order) {
    if (!order) return {};
    return {order, order->joken_tassei_flg};
}

bool OrderList::getReadyAhead(double budgetMs) {
    // An open list is using its rows, and without the day's data there is nothing to build from.
    if (isStart || isRemoved() || !manager || !manager->daily) return false;
    const auto& orders = manager->daily->clientOrders;
    return makeRowsAhead(
        budgetMs, *this, orderRows_, rowsAhead_, orders.size(), [this] { addRow(NOW); },
        [&](std::size_t index) { return showsOf(orders[index].get()); },
        [&](std::size_t index) { orderRows_[index]->setData(orders[index], false); });
}

void OrderList::play_loop() {
    Base_pop::play_loop();
    uiButtonFlg = 0;
    list_touch_flg = 0;
}

bool OrderList::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (MyScroll* scroll = view == NONE ? nullptr : scrollOf(view)) scroll->play_loop();
    // Scrolling above may go on, but once the close has begun no button may start a second one.
    if (step != 1) return false;
    switch (uiButtonFlg) {
        case BTN_CLOSE:
            step = 2;
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            playCloseTween();
            return true;
        case BTN_NOW:
        case BTN_CLEARED: {
            const int list = uiButtonFlg == BTN_NOW ? NOW : CLEARED;
            if (view != list) {
                SoundMaster::playSE(SoundMaster::SE_CLICK);
                showList(list);
            }
            return true;
        }
        default:
            break;
    }
    // The tapped number becomes an index by subtracting one, so 3 picks orderRows_[2]; the upper
    // bound keeps that index inside the vector.
    if (list_touch_flg > 0 && view == NOW && list_touch_flg <= static_cast<int>(orderRows_.size())) {
        OrderListMC& row = *orderRows_[list_touch_flg - 1];
        // A darkened button still takes taps; it answers with the cancel sound and goes nowhere.
        if (!row.isJokenTassei()) {
            SoundMaster::playSE(SoundMaster::SE_CANCEL);
            return false;
        }
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // The row's jump takes no time and leaves the player at no door; the popup goes with the scene.
        row.jumpToOwnerTownScene();
        return true;
    }
    return false;
}

void OrderList::_remove() {
    if (isRemoved()) return;
    if (switchTween_) switchTween_->stop();
    for (auto* scroll : {&orderScroll_, &clearedScroll_}) {
        if (*scroll) (*scroll)->_remove();
        scroll->reset();
    }
    // Pooled rows sit in no list container, so they have to be removed by hand along with the
    // shown ones.
    for (auto* rows : {&orderRows_, &clearedRows_, &orderPool_, &clearedPool_}) {
        for (const auto& row : *rows) row->_remove();
        rows->clear();
    }
    // These entries point at orders and describe rows that are now gone, so they go with them.
    rowsAhead_.clear();
    Base_pop::_remove();
}
