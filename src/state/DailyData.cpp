/*
 * Runs the game on two stores: `so` holds the run and snapshot_ the start of its chapter.
 * startDaily() takes the run from one of them or from memory, then rebuilds what is derived from
 * it: orders, unlocks and shop windows. dayEndShori() closes a day, and nextChapterShori() moves
 * to the next chapter and renews the snapshot. Setters write to `so`, and many of them dispatch an
 * event for the screens. Bag events come back in through onBagChanged(), which works out the
 * orders again.
 */
#include "state/DailyData.h"

#include <algorithm>
#include <cmath>

#include "state/GameRoot.h"
#include "state/ShopStocker.h"
#include "state/StatusManager.h"

namespace {

constexpr int MINUTES_PER_HOUR = 60;
constexpr int DAY_START = Pro::DAYSTART_HOUR * MINUTES_PER_HOUR;
constexpr int DAY_END = Pro::DAYEND_HOUR * MINUTES_PER_HOUR;
/// A continued day has at least ten minutes left.
constexpr int LATEST_START = DAY_END - 10;
constexpr int ENDLESS_DAYS = 1'000'000;

constexpr double MAX_COUPONS = 999;
constexpr double RETRY_COUPONS = 2;
constexpr int ORDER_CAPACITY = 200;
constexpr std::size_t ORDER_HISTORY_LENGTH = 15;

void runResets(const std::vector<void (*)()>& moment) {
    for (void (*reset)() : moment) reset();
}

StoreData newRun() {
    StoreData data;
    // A nonzero `ini` marks a store as set up: constructor() tests it in the snapshot,
    // isExistChudanData() in the run.
    data["ini"] = 1;
    for (const char* key : {"chapter", "money", "dayCount", "area_open_notify_flg", "op_flg", "end_of_game_flg",
                            "chapterMissionTasseiFlg"}) {
        data[key] = 0;
    }
    for (const char* key : {"inventory", "now_orders", "tsucho_cost", "tsucho_sales", "order_cleared_hist"}) {
        data[key] = StoreValue::List();
    }
    // One element more than the capacity, so that order number 200 still has its own place.
    data["order_clear_count"] = StoreValue::List(ORDER_CAPACITY + 1, 0);
    return data;
}

/// Sets the flag of every tool, or every district, that the chapters up to `cleared` grant.
template <class Flags>
void unlockRewards(Flags& flags, int cleared, int (*numberOf)(const std::string& tag)) {
    // Flags are only raised here, so a caller whose unlocks can shrink must reset them first. A
    // reward that numberOf maps to 0 is of another kind and is passed over.
    for (int chapter = 1; chapter <= std::min(cleared, Pro::LAST_CHAPTER); ++chapter) {
        if (const int number = numberOf(Pro::CHAPTER_REWARDS[chapter])) flags[number] = true;
    }
}

}  // namespace

DailyData::DailyData(GameRoot& root, StatusManager& statusManager)
    : FileObject(root, statusManager, "daily_"),
      inventory(std::make_unique<ItemInventory>(*so, observer, *main.pro)),
      snapshot_(MySqlLite::getLocal(std::string("daily_") + GameRoot::appPrefix + "_backup_c")),
      archives_(*observer.archives),
      stocker_(std::make_unique<ShopStocker>(*main.pro, *this, *observer.flags, archives_)) {
    // Called here because it uses snapshot_, which is set by now; a virtual call from the base
    // constructor would not reach this override.
    constructor();
    observer.addEventListener(GameEvent::UPDATE_APPRAISED, {this, &DailyData::onBagChanged});
    observer.addEventListener(GameEvent::UPDATE_INVENTORY, {this, &DailyData::onBagChanged});
}

DailyData::~DailyData() = default;

DailyData::Resets& DailyData::resets() {
    // Created on first use, so a registration made during static initialisation finds it ready.
    static Resets all;
    return all;
}

void DailyData::registReset(std::vector<void (*)()>& moment, void (*reset)()) {
    if (std::ranges::find(moment, reset) == moment.end()) moment.push_back(reset);
}

void DailyData::constructor(bool forceInitialize) {
    // A snapshot already set up survives a launch; only a forced call, as in retryNewGame(),
    // replaces it.
    if (!forceInitialize && snapshot_->data.getInt("ini") != 0) return;
    snapshot_->data.replaceWith(newRun());
    snapshot_->flush();
}

void DailyData::_save(std::string_view reason) {
    inventory->updateCheck();
    FileObject::_save(reason);
}

void DailyData::noteBagChanges() {
    if (inventory->hasUpdates()) markChanged();
}

// The start of a day

void DailyData::startDaily(int position) {
    runResets(resets().dayStart);
    // Before the bad-end test: the retry menu that a bad end opens shows the tools owned.
    checkCommandUnlock();
    // The other positions go back to the chapter's start, where no day has ended, so the deadline
    // must not stop them; otherwise a retry after a bad end would end at once.
    if ((position == START_CONTINUE || position == START_NEXT) && hasRunOutOfDays()) {
        isBadEnd = true;
        // The flag makes isExistChudanData() false and tells the next loadChapterStart() that it
        // is a retry.
        setEndOfGameFlg(1);
        return;
    }

    // Only START_CONTINUE reads the saved run. If that load fails, the chapter's start is loaded
    // instead, while START_NEXT loads nothing and keeps the run in memory.
    const bool continued = position == START_CONTINUE && loadByBackup(*so);
    if (!continued && position != START_NEXT) loadChapterStart();
    setStartClock(continued);
    // A run fresh from newRun() is at chapter 0. It moves to 1, and a snapshot that still says 0
    // is renewed with it.
    if (chapter() == 0) {
        setChapter(1);
        checkChapterBackup();
    }
    so->data["dayEndFlg"] = 0;

    // Both order lists are rebuilt from the store, as a load may have replaced it.
    loadNowClientOrder();
    loadOrderClearList();
    archives_.setClearChapterRecord(chapter() - 1);

    isBadEnd = isDayEnd = false;
    isDayBreak = isFlyerCheck = isDayEndCheck = true;
    // A scene that is left with the job offer open never lifts the pause.
    TIME_PAUSE = false;

    // Repeated because the record was set just above, and the tools follow the highest record.
    checkCommandUnlock();
    checkAreaUnlock();
    // Stocking comes after the district flags have been worked out for this chapter.
    stocker_->initStore2();
}

bool DailyData::hasRunOutOfDays() const {
    // With a limit of 5, four ended days leave 1, the last day to play; five leave 0, and the run
    // is out of days. The flag is set by dayEndShori() and cleared when a day starts, so a day
    // under way does not count as run out.
    return read("dayEndFlg") == 1 && chapter() > 0 && nokoriDays() < 1;
}

void DailyData::loadChapterStart() {
    StoreData& start = snapshot_->data;
    // Read before the load below, which overwrites the run and its flag with the snapshot's.
    const bool retry = end_of_game_flg() == 1;
    // Counted from the lost run's coupons, not the snapshot's, so what was earned or spent since
    // then carries over. From 998 the two extra coupons stop at 999.
    if (retry) start["coupon"] = std::min(coupon() + RETRY_COUPONS, MAX_COUPONS);
    start["chapterDayCount"] = 0;
    const double fund = main.pro->getChapterMissionData(start.getInt("chapter"))->getBaseFund(start.getInt("mode"));
    // The fund is a floor here, not an addition: with a fund of 500, a snapshot of 300 is raised
    // to 500 and one of 800 stays.
    if (backup_money() < fund) start["money"] = fund;
    // The retry's coupons belong to the chapter's start as well, or a quick retry after a relaunch would lose them;
    // written with the retry's own commit, which holds the flush back until it ends.
    if (retry) snapshot_->flush();
    if (loadByBackup(*snapshot_)) return;

    // The last resort when the snapshot's bag cannot be loaded: a new game in normal mode, made in
    // the snapshot and then loaded from it.
    retryNewGame(NORMAL_MODE);
    loadByBackup(*snapshot_);
    so->flush();
}

bool DailyData::loadByBackup(const MySqlLite& source) {
    // The bag goes first, so a failure returns before the run's data are replaced and the caller
    // can fall back on another source.
    if (!inventory->load(source)) return false;
    so->data.replaceWith(source.data);
    // Stored values are brought into the ranges that the rest of the class counts on, such as a
    // chapter that has mission data and a minute below 60.
    holdToRanges({{"chapter", 0, Pro::ENDLESS_CHAPTER},
                  {"mode", NORMAL_MODE, EXTRA_MODE},
                  {"dayCount", 0, COUNTER_MAX},
                  {"chapterDayCount", 0, COUNTER_MAX},
                  {"extend_days", 0, COUNTER_MAX},
                  {"hour", 0, Pro::DAYEND_HOUR},
                  {"minute", 0, MINUTES_PER_HOUR - 1},
                  {"coupon", 0, MAX_COUPONS},
                  {"money", 0, MyFlags::NUMBER_MAX},
                  {"max_money", 0, MyFlags::NUMBER_MAX},
                  {"totalSales", 0, MyFlags::NUMBER_MAX},
                  {"totalCost", 0, MyFlags::NUMBER_MAX}});
    // The run's own store holds the day so far, a relaunched or a long-left one too; only a chapter's start begins
    // the day's ledger afresh.
    if (&source != so) {
        setTotalSales(0);
        setTotalCost(0);
    }
    runResets(resets().runLoaded);
    return true;
}

void DailyData::setStartClock(bool keepSavedTime) {
    // Until the first day's tutorial is done, even a continued day starts from the morning.
    const bool keep = keepSavedTime && observer.flags->isFirstDayTutorialDone();
    setClock(keep ? std::clamp<std::int64_t>(minuteOfDay(), DAY_START, LATEST_START) : DAY_START);
}

void DailyData::checkCommandUnlock() {
    // No reset is needed first: the tools follow the record in the archives, not the chapter of
    // this run.
    unlockRewards(command_kaihou_flags, archives_.maxRecordChapter(), SPItemData::commandNoOf);
}

void DailyData::checkAreaUnlock() {
    // Districts belong to the run, so they are locked again before the rewards are applied; going
    // back to an earlier chapter must close the later ones. In chapter 3 the rewards of chapters 1
    // and 2 count.
    area_kaihou_flgs = {false, true};
    unlockRewards(area_kaihou_flgs, chapter() - 1, SPItemData::areaNoOf);
}

// The clock and the deadline

std::int64_t DailyData::minuteOfDay() const {
    // The hour is widened before the multiplication, so the sum is made in 64 bits. 10:30 gives
    // 630.
    return std::int64_t{hour()} * MINUTES_PER_HOUR + minute();
}

void DailyData::setClock(std::int64_t minuteOfDay) {
    // The reverse of minuteOfDay(): 630 is split into hour 10 and minute 30.
    write("hour", minuteOfDay / MINUTES_PER_HOUR);
    write("minute", minuteOfDay % MINUTES_PER_HOUR);
}

void DailyData::advanceTime(int minutes) {
    if (hour() >= Pro::DAYEND_HOUR || TIME_PAUSE) return;
    // The cut at DAY_END makes the clock stop exactly on the closing hour, which the equality test
    // below relies on; a long step would otherwise jump past it.
    setClock(std::min<std::int64_t>(minuteOfDay() + minutes, DAY_END));
    if (hour() == Pro::DAYEND_HOUR) isDayEnd = true;
    observer.dispatchEvent(GameEvent(GameEvent::UPDATE_TIME));
}

int DailyData::time_limit() const {
    int days = 0;
    // The endless chapter gets a very large limit instead of a mission's. Chapter 0 has none, so
    // only the postponements count there.
    if (chapter() > Pro::LAST_CHAPTER) {
        days = ENDLESS_DAYS;
    } else if (chapter() > 0) {
        days = main.pro->getChapterMissionData(chapter())->limit;
    }
    return days + read("extend_days");
}

void DailyData::extendZanDays(int days) {
    write("extend_days", read("extend_days") + days);
    observer.dispatchEvent(GameEvent(GameEvent::UPDATE_POSTPONE_ZAN_DAYS));
}

// The ends of days, chapters and runs

void DailyData::dayEndShori() {
    // The totals must go into the ledger before they are set to 0 at the end of this method.
    prepend("tsucho_sales", totalSales());
    prepend("tsucho_cost", totalCost());
    write("dayCount", read("dayCount") + 1);
    archives_.setDayCount(archives_.dayCount() + 1);
    setGomiBoughtFlg(0);
    setChapterDayCount(chapterDayCount() + 1);
    write("dayEndFlg", 1);
    setTotalSales(0);
    setTotalCost(0);
}

void DailyData::nextChapterShori() {
    // The result tells a first clear from a repeated one, which decides below whether a tool is
    // new to the player.
    const bool isNewRecord = archives_.setClearChapterRecord(chapter());
    const int cleared = std::clamp(chapter(), 1, Pro::LAST_CHAPTER);
    const std::string& reward = Pro::CHAPTER_REWARDS[cleared];
    // Tools outlast a run, so clearing the same chapter again would grant nothing new, and coupons
    // are given instead. A district is locked again in each new run, so it still counts as a
    // reward.
    const bool ownsToolAlready = SPItemData::commandNoOf(reward) != 0 && !isNewRecord;
    if (reward.empty() || ownsToolAlready) presentCoupon(cleared);

    setChapter(chapter() + 1);
    setChapterDayCount(0);
    setChapterMissionTasseiFlg(0);
    write("extend_days", 0);
    // The chapter was raised above, so this is the new chapter's fund, added to the money in hand.
    setMoney(money() + main.pro->getChapterMissionData(chapter())->getBaseFund(mode()));
    write("tsucho_sales", StoreValue::List());
    write("tsucho_cost", StoreValue::List());
    // Taken once the fund is paid and the counters are cleared, so that a retry goes back to
    // exactly this state.
    checkChapterBackup();

    runResets(resets().nextChapter);
    observer.dispatchEvent(GameEvent(GameEvent::CHANGE_CHAPTER));
}

void DailyData::presentCoupon(int chapter) {
    setCoupon(coupon() + Pro::CHAPTER_NO_REWARD_COUPON[chapter]);
    observer._save("クーポンを配布しました");
}

void DailyData::checkChapterBackup() {
    // The snapshot is renewed only when the chapter differs from its own, so later calls in the
    // same chapter leave its start as it was.
    if (chapter() == snapshot_->data.getInt("chapter") || chapter() > Pro::ENDLESS_CHAPTER) return;
    // The bag is brought up to date before the run's data are copied.
    inventory->updateCheck();
    snapshot_->data.replaceWith(so->data);
    // A snapshot of a chapter whose run the file lacks would read as a lost run, so the two are written together.
    const MySqlLite::Batch batch;
    snapshot_->flush();
    so->flush();
}

int DailyData::backupChapter() const {
    const int chapter = snapshot_->data.getInt("chapter");
    return chapter < 0 ? 1 : chapter;
}

void DailyData::retryNewGame(int mode) {
    {
        // Groups the writes of the new snapshot and the emptied run.
        const MySqlLite::Batch batch;
        constructor(true);
        so->data.replaceWith({});
        so->flush();
    }
    // The fund, mode and chapter go into the snapshot, not the emptied run, because the next
    // loadByBackup() copies the snapshot over the run.
    snapshot_->data["money"] = main.pro->getChapterMissionData(1)->getBaseFund(mode);
    snapshot_->data["mode"] = mode;
    snapshot_->data["chapter"] = 1;
    inventory->unload();
    clientOrders.clear();
    markChanged();
}

// Money

void DailyData::setMoney(double value) {
    // std::clamp would let NaN through, so values that are not finite are dropped and the money
    // stays as it was.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, 0.0, MyFlags::NUMBER_MAX);
    // Done before the test for no change, so a highest sum that lags behind the money still
    // catches up.
    if (value > so->data.getNumber("max_money")) so->data["max_money"] = value;
    if (value == money()) return;
    write("money", value);
    observer.dispatchEvent(GameEvent(GameEvent::UPDATE_WALLET));
}

void DailyData::setTotal(std::string_view key, double value) {
    if (std::isfinite(value)) writeAmount(key, std::clamp(value, 0.0, MyFlags::NUMBER_MAX));
}

void DailyData::setCoupon(double value) {
    if (!std::isfinite(value)) return;
    writeAmount("coupon", std::min(value, MAX_COUPONS));
    observer.dispatchEvent(GameEvent(GameEvent::UPDATE_COUPON));
}

void DailyData::prepend(std::string_view key, StoreValue value) {
    StoreValue::List& list = so->data.list(key);
    list.insert(list.begin(), std::move(value));
    // The list was changed in place rather than through write(), so the change is marked here.
    markChanged();
}

std::vector<double> DailyData::recent(std::string_view key, int count) const {
    std::vector<double> amounts;
    for (const StoreValue& amount : so->data.get(key).elements()) {
        // A count beyond the list gives fewer amounts, and one of 0 or less gives none. Since
        // prepend() puts new days in front, stopping early keeps the newest.
        if (std::ssize(amounts) >= count) break;
        amounts.push_back(amount.toFiniteNumber());
    }
    return amounts;
}

// Orders

void DailyData::addClientOrder(Order order) {
    // The property is taken first, as the order pointer is empty after the move.
    notifyAddOrders.push_back(order->property);
    clientOrders.push_back(std::move(order));
    writeOrders("now_orders", clientOrders);
    orderJokenCheck();
}

void DailyData::orderJokenCheck() {
    for (const Order& order : clientOrders) {
        // Worked out afresh each time, so the flag also falls when the copy leaves the bag. One
        // copy can make two orders ready; findHandOver() looks again when one of them is
        // completed.
        order->joken_tassei_flg = std::ranges::any_of(inventory->items(), [&order](const ItemInventory::Item& item) {
            return item->isTavrinzumi() && item->objectData() == order->property->wantObject;
        });
    }
    observer.dispatchEvent(GameEvent(GameEvent::UPDATE_ORDER));
}

DailyData::Order DailyData::clientOrderClearRemoveCheck() {
    Order completed;
    for (const Order& order : clientOrders) {
        if (order->clear_flg != 0) completed = order;
    }
    // Without an appraised copy to hand over there is nothing to pay for; the order stays open.
    if (completed && !findHandOver(*completed->property)) {
        completed->clear_flg = 0;
        completed = nullptr;
    }
    // `completed` shares ownership, so the order lives on after it is erased from clientOrders.
    if (completed) completeOrder(completed);
    observer.dispatchEvent(GameEvent(GameEvent::UPDATE_ORDER));
    return completed;
}

void DailyData::completeOrder(const Order& order) {
    const OrderProperty& property = *order->property;
    setMoney(money() + property.rewardMoney);
    setCoupon(coupon() + 1);

    // `order` must not refer to an element of clientOrders, as it is still used after the erase;
    // the caller passes its own pointer.
    std::erase(clientOrders, order);
    writeOrders("now_orders", clientOrders);
    orderClearList.insert(orderClearList.begin(), order);
    // The smaller of the two sizes is taken because a plain resize to 15 would fill a shorter list
    // with null orders.
    orderClearList.resize(std::min(orderClearList.size(), ORDER_HISTORY_LENGTH));
    writeOrders("order_cleared_hist", orderClearList);

    // The caller has made sure that there is a copy. The order is already off the open list, so an
    // order check set off by the bag no longer sees it.
    inventory->removeDataByObject(findHandOver(property));
    setOrderClearCount(property.index, 1);
}

ItemInventory::Item DailyData::findHandOver(const OrderProperty& order) const {
    // The person is handed the appraised copy that made the order ready, never an unappraised twin.
    const auto& bag = inventory->items();
    // The same test as in orderJokenCheck(); the two must stay alike, or an order shown as ready
    // could find nothing to hand over.
    const auto copy = std::ranges::find_if(bag, [&order](const ItemInventory::Item& item) {
        return item->isTavrinzumi() && item->objectData() == order.wantObject;
    });
    return copy == bag.end() ? nullptr : *copy;
}

std::vector<const ObjectData*> DailyData::getOrderTargetList() const {
    std::vector<const ObjectData*> wanted;
    for (const Order& order : clientOrders) {
        if (order->joken_tassei_flg == 0) wanted.push_back(order->property->wantObject);
    }
    return wanted;
}

void DailyData::onBagChanged() {
    orderJokenCheck();
    markChanged();
}

void DailyData::loadNowClientOrder() {
    clientOrders = readOrders("now_orders");
    orderJokenCheck();
}

void DailyData::loadOrderClearList() {
    orderClearList = readOrders("order_cleared_hist");
    // Only order numbers are saved, so the mark of completion has to be set again after a load.
    for (const Order& order : orderClearList) order->clear_flg = 1;
}

std::vector<DailyData::Order> DailyData::readOrders(std::string_view key) const {
    std::vector<Order> orders;
    for (const StoreValue& number : so->data.get(key).elements()) {
        // An order that the master file no longer has is dropped; it is no reason to lose the run.
        if (const OrderProperty* property = main.pro->ORDER_DB->getData(number.toInt())) {
            orders.push_back(std::make_shared<OrderData>(property));
        }
    }
    return orders;
}

void DailyData::writeOrders(std::string_view key, const std::vector<Order>& orders) {
    StoreValue::List numbers;
    // Only the master number is kept; readOrders() makes new OrderData from it, and flags on the
    // order are not stored.
    for (const Order& order : orders) numbers.emplace_back(order->property->index);
    write(key, std::move(numbers));
}

std::vector<ItemInventory::Item> DailyData::getFukubukuroList() const {
    return stocker_->getFukubukuroList();
}
