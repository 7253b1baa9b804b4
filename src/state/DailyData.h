#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "state/FileObject.h"
#include "state/ItemInventory.h"
#include "state/OrderData.h"
#include "state/Pro.h"

class MyArchives;
class ShopStocker;

/// The running game: its chapter, day and clock, the money, the orders, the bag and today's shop windows.
/// A second store holds the snapshot of the chapter's start, to which a retry goes back.
class DailyData final : public FileObject {
public:
    using Order = std::shared_ptr<OrderData>;
    /// By district, shop and window slot, each from 1.
    template <class T>
    using BySlot = std::array<std::array<std::array<T, Pro::SLOT_COUNT + 1>, Pro::SHOP_COUNT + 1>, Pro::AREA_COUNT + 1>;

    static constexpr int NORMAL_MODE = 0;
    static constexpr int HARD_MODE = 1;
    static constexpr int EXTRA_MODE = 2;
    static constexpr int FUND_COEF_HARD = 2;
    static constexpr int FUND_COEF_EXTRA = 10;

    /// The positions of startDaily.
    static constexpr int START_CONTINUE = 0;  ///< load the saved run and keep its clock
    static constexpr int START_CHAPTER = 1;   ///< reload the chapter's snapshot, as every unlisted position does
    static constexpr int START_RETRY = 2;     ///< the same, after a bad end
    static constexpr int START_NEXT = 99;     ///< go on with the run in memory

    /// The values of storeLineupStatus.
    static constexpr int SLOT_EMPTY = -1;
    static constexpr int SLOT_SOLD = 0;  ///< also every slot of a locked district
    static constexpr int SLOT_ON_SALE = 1;

    /// What the parts and screens above the state forget at these moments (the clock's alert, the district to load,
    /// the header's mark of a mission done). Their folders register here at the start; a function added twice runs
    /// once.
    struct Resets {
        std::vector<void (*)()> dayStart;     ///< first thing in startDaily
        std::vector<void (*)()> runLoaded;    ///< a run loaded from a store
        std::vector<void (*)()> nextChapter;  ///< just before CHANGE_CHAPTER
    };
    static Resets& resets();
    static void registReset(std::vector<void (*)()>& moment, void (*reset)());

    DailyData(GameRoot& root, StatusManager& statusManager);
    ~DailyData() override;

    void _save(std::string_view reason) override;
    /// An item appraised in the bag is a change of the run like any other: the next save point writes it.
    void noteBagChanges();

    // The cycle of days and chapters.

    /// Starts a day and stocks the shops, or, when the chapter's days have run out, only marks the bad end.
    void startDaily(int position = START_CONTINUE);
    /// Moves the clock, as far as the day's end. Dispatches UPDATE_TIME.
    void advanceTime(int minutes);
    /// Closes the day's ledger and counts the day.
    void dayEndShori();
    /// Grants the cleared chapter's coupons and the next one's fund, and takes the snapshot. Dispatches CHANGE_CHAPTER.
    void nextChapterShori();
    /// Drops the run and makes the snapshot a new game, which startDaily(START_CHAPTER) then begins.
    void retryNewGame(int mode);
    /// Unlocks the desk tools of every chapter ever cleared.
    void checkCommandUnlock();
    /// Whether there is a run to continue.
    bool isExistChudanData() const { return read("ini") == 1 && end_of_game_flg() != 1; }

    // Saved values.

    int chapter() const { return read("chapter"); }
    void setChapter(int chapter) { write("chapter", chapter); }
    int mode() const { return read("mode"); }
    /// The number of the running day, from 1.
    int dayCount() const { return read("dayCount") + 1; }
    /// The days ended in this chapter.
    int chapterDayCount() const { return read("chapterDayCount"); }
    void setChapterDayCount(int days) { write("chapterDayCount", days); }
    /// The chapter's days, postponements included, and how many of them are left.
    int time_limit() const;
    int nokoriDays() const { return time_limit() - chapterDayCount(); }
    /// Dispatches UPDATE_POSTPONE_ZAN_DAYS.
    void extendZanDays(int days);
    int hour() const { return read("hour"); }
    void setHour(int hour) { write("hour", hour); }
    int minute() const { return read("minute"); }
    void setMinute(int minute) { write("minute", minute); }

    /// Amounts stay within 0..MyFlags::NUMBER_MAX. A change of the money dispatches UPDATE_WALLET.
    double money() const { return so->data.getNumber("money"); }
    void setMoney(double value);
    double totalSales() const { return so->data.getNumber("totalSales"); }
    void setTotalSales(double value) { setTotal("totalSales", value); }
    double totalCost() const { return so->data.getNumber("totalCost"); }
    void setTotalCost(double value) { setTotal("totalCost", value); }
    /// The totals of the chapter's last ended days, newest first.
    std::vector<double> getTsuChoSalesRecent(int count) const { return recent("tsucho_sales", count); }
    std::vector<double> getTsuChoCostRecent(int count) const { return recent("tsucho_cost", count); }

    int end_of_game_flg() const { return read("end_of_game_flg"); }
    void setEndOfGameFlg(int flg) { write("end_of_game_flg", flg); }
    /// The chapter's targets that were found: target k, from 0, is Pro::BIT_MASK[k + 1].
    int chapterMissionTasseiFlg() const { return read("chapterMissionTasseiFlg"); }
    void setChapterMissionTasseiFlg(int bits) { write("chapterMissionTasseiFlg", bits); }
    /// The districts whose unlock was announced, Pro::BIT_MASK[district] each.
    int area_open_notify_flg() const { return read("area_open_notify_flg"); }
    void setAreaOpenNotifyFlg(int bits) { write("area_open_notify_flg", bits); }
    int op_flg() const { return read("op_flg"); }
    void setOpFlg(int flg) { write("op_flg", flg); }
    int gomi_bought_flg() const { return read("gomi_bought_flg"); }
    void setGomiBoughtFlg(int flg) { write("gomi_bought_flg", flg); }

    /// What a retry would go back to.
    double backup_money() const { return snapshot_->data.getNumber("money"); }
    int backupChapter() const;

    // Customer orders.

    void addClientOrder(Order order);
    /// Works out which open orders the bag can satisfy. Dispatches UPDATE_ORDER.
    void orderJokenCheck();
    /// Completes and pays the last order whose clear_flg is set, taking an appraised copy of what it wants out of the
    /// bag; null when there is none. Without such a copy the order stays open and its clear_flg is cleared.
    /// Dispatches UPDATE_ORDER.
    Order clientOrderClearRemoveCheck();
    /// 1 once the order of that number was completed in this run.
    int getOrderClearCount(int index) const { return readElement("order_clear_count", index); }
    void setOrderClearCount(int index, int flg) { writeElement("order_clear_count", index, flg); }
    /// The wanted objects of the open orders that the bag cannot satisfy.
    std::vector<const ObjectData*> getOrderTargetList() const;

    /// Draws the four items of a lucky bag.
    std::vector<ItemInventory::Item> getFukubukuroList() const;

    const std::unique_ptr<ItemInventory> inventory;
    std::vector<Order> clientOrders;                   ///< open, oldest first
    std::deque<const OrderProperty*> notifyAddOrders;  ///< accepted and not yet announced
    std::vector<Order> orderClearList;                 ///< the last completed ones, newest first

    std::array<bool, Pro::AREA_COUNT + 1> area_kaihou_flgs = {false, true};
    std::array<bool, Pro::COMMAND_COUNT + 1> command_kaihou_flags = {false, true};

    /// Today's shop windows. They are never saved; the shop scene takes out what it sells.
    BySlot<ItemInventory::Item> storeLineups;
    BySlot<int> storeLineupStatus{};
    /// Today's price factor of each unlocked district: below 1 in the one on sale.
    std::array<double, Pro::AREA_COUNT + 1> SALE_KEISU = {1, 1, 1, 1, 1, 1};

    // What the scenes still have to show today. They clear these themselves.
    bool isBadEnd = false;
    bool isDayBreak = false;
    bool isFlyerCheck = false;
    bool isDayEnd = false;
    bool isDayEndCheck = true;
    /// Stops the clock.
    bool TIME_PAUSE = false;

private:
    friend class StatusManager;

    void constructor(bool forceInitialize = false) override;
    int coupon() const { return read("coupon"); }
    void setCoupon(double value);
    void setTotal(std::string_view key, double value);
    std::vector<double> recent(std::string_view key, int count) const;
    void prepend(std::string_view key, StoreValue value);

    bool hasRunOutOfDays() const;
    void loadChapterStart();
    bool loadByBackup(const MySqlLite& source);
    void setStartClock(bool keepSavedTime);
    std::int64_t minuteOfDay() const;
    void setClock(std::int64_t minuteOfDay);
    void checkChapterBackup();
    void checkAreaUnlock();
    void presentCoupon(int chapter);

    void onBagChanged();
    void loadNowClientOrder();
    void loadOrderClearList();
    std::vector<Order> readOrders(std::string_view key) const;
    void writeOrders(std::string_view key, const std::vector<Order>& orders);
    void completeOrder(const Order& order);
    /// The first appraised copy in the bag of what the order wants; null when there is none.
    ItemInventory::Item findHandOver(const OrderProperty& order) const;

    MySqlLite* const snapshot_;
    MyArchives& archives_;
    const std::unique_ptr<ShopStocker> stocker_;
};
