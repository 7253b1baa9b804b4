#pragma once

#include <memory>
#include <vector>

#include "shell/Base_pop.h"

class MyScroll;
class OBJECT_ITEM;
class StorageListMC;
class StorageSPItemMC;

/// The player's storage, on three tabs: the bag (a tapped item opens on the examination desk, and the storage is
/// still open on return), the event items (tools, passes, this chapter's found targets and the coupons), and the
/// catalogue's completion by category. Each tab is a masked list that scrolls while it shows. The popup changes
/// no game state.
class MyStorage : public Base_pop {
public:
    static constexpr int STORAGE = 1;
    static constexpr int EVENTITEM = 2;
    static constexpr int CATALOG = 3;
    /// A press and release on one row count as a tap only within these; anything else belongs to the scroll.
    static constexpr double TAP_MS = 150;
    static constexpr double TAP_DISTANCE_Y = 100;
    /// The gap between bag rows.
    static constexpr double ROW_GAP = 2;
    static constexpr double DIALOG_Y = 530;

    MyStorage();
    ~MyStorage() override;

    void setup(PopManager& opener);
    void _start() override;
    void play_loop() override;
    void _remove() override;
    /// While closed: makes the bag's rows as the next opening will show them, with their texts and drawings; anew for
    /// the rows whose item changed. The rest of the popup is drawn at its opening, as what it would keep of it ahead
    /// costs more memory than time.
    bool getReadyAhead(double budgetMs) override;

    /// Whether a press and its release make a tap: the same key, soon enough, and not dragged too far.
    static bool isTap(int pressKey, double pressMs, double pressY, int releaseKey, double releaseMs, double releaseY);

    int view = 0;
    int step = 0;
    /// Bit 1: the bag list was built in this opening; bit 2: the event list.
    int reloaded = 0;

    const std::vector<std::shared_ptr<StorageListMC>>& storageListMCs() const { return storageListMCs_; }
    const std::vector<std::shared_ptr<StorageSPItemMC>>& spItemList() const { return spItemList_; }

private:
    bool my_loop() override;
    void addEvent() override;

    void changeTab(int tab);
    void buildStorageList();
    /// Takes a row from the pool, or makes one, at the end of storageListMCs_.
    void addRow();
    void buildEventList();
    void fillCatalog();
    rt::MovieClip& list(int tab);
    MyScroll* scrollOf(int tab) const;

    /// What a bag row shows of its item: a row made ahead for the same is only put in place at the opening.
    struct RowShows {
        const OBJECT_ITEM* item = nullptr;
        bool appraised = false;
        double price = 0;
        double sellValue = 0;
        bool operator==(const RowShows&) const = default;
    };
    static RowShows showsOf(const OBJECT_ITEM* item);

    struct Press {
        int key = 0;
        double ms = 0;
        double y = 0;
    };
    void onPress(Press& press, int key, double stageY);
    /// The key when the release makes a tap, else 0.
    int onRelease(Press& press, int key, double stageY);

    rt::MovieClip& dialog_;
    rt::DisplayObject& bg_;
    std::vector<std::shared_ptr<StorageListMC>> storageListMCs_, storageListMCsPool_;
    /// For each row of storageListMCs_ made ahead, what it was made for and whether its drawing was made too.
    std::vector<std::pair<RowShows, bool>> rowsAhead_;
    /// Whether the dialog's drawing was made ahead, once its rows were.
    bool dialogAhead_ = false;
    std::vector<std::shared_ptr<StorageSPItemMC>> spItemList_;
    std::shared_ptr<MyScroll> storage_scroll, eventitem_scroll, button_scroll;
    rt::TweenPtr tabTween_;

    static constexpr int BTN_CLOSE = 1;
    int uiButtonFlg = 0;
    int item_btn_flg = 0;
    int catalog_btn_flg = 0;
    Press rowPress_, buttonPress_;
};
