/*
 * Runs the storage popup: three tabbed lists, their scrolling, and the taps that open an item or a
 * catalogue category. setup must come before _start, as it makes the scrolls and puts the bag on
 * view; the event list is built when its tab is first opened, and the catalogue is filled in
 * _start. Pointer handlers only leave keys in flags, which my_loop turns into actions. Bag rows
 * outlive a closing, so getReadyAhead can bring them up to date between openings and
 * buildStorageList can reuse them.
 */
#include "story/MyStorage.h"

#include <cmath>

#include "media/SoundMaster.h"
#include "parts/StorageListMC.h"
#include "parts/StorageSPItemMC.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "platform/event/PointerEvent.h"
#include "platform/text/TextField.h"
#include "platform/time/TimeSource.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/MyScroll.h"
#include "shell/PopManager.h"
#include "shell/Registry.h"
#include "shell/RowsAhead.h"
#include "shell/SceneController.h"
#include "state/ChapterMission.h"
#include "state/DailyData.h"
#include "state/ItemInventory.h"
#include "state/MyArchives.h"
#include "state/OBJECT_ITEM.h"
#include "state/Pro.h"
#include "state/SPItemData.h"
#include "state/StatusManager.h"

namespace tween = rt::tween;

namespace {

constexpr double OPEN_FROM_Y = 981;
constexpr double SLIDE_IN_SEC = 0.7;
constexpr double BG_IN_SEC = 0.4;
constexpr double BG_ALPHA = 0.5;
constexpr double TAB_SEC = 0.3;
constexpr int FULL = 100;

// Indexed by tab number; tabs count from 1, so entry 0 is a filler.
constexpr const char* TAB_BUTTONS[] = {"", "storage_btn", "eventitem_btn", "catalog_btn"};

double nowMs() {
    return rt::runtime().time().nowMs();
}

}  // namespace

MyStorage::MyStorage() : Base_pop("MyStorage"), dialog_(child("dialog")), bg_(child<rt::DisplayObject>("bg")) {
    name = "MyStorage";
    setDummySprite();
    // The fades over the list's edges are art: a tap on one goes on to the row below it. A hit shape stands for its
    // parent, the dialog, so each lies in a holder that takes no taps.
    for (const char* part : {"cover1", "cover2"}) {
        rt::DisplayObject& cover = dialog_.child<rt::DisplayObject>(part);
        auto holder = std::make_shared<rt::Sprite>();
        holder->mouseEnabled = false;
        holder->mouseChildren = false;
        // The holder is put in at the cover's own depth before the cover moves into it, so the
        // fade stays above and below the same neighbours as before.
        dialog_.addChildAt(holder, dialog_.getChildIndex(cover));
        holder->addChild(cover);
    }
    dialog_.child("capacity_mc").mouseEnabled = false;
    dialog_.child("capacity_mc").mouseChildren = false;
    // The opening tween begins by setting the start position and a clear background, so a reopened
    // popup slides in from the same place each time.
    registTween(
        tween::serial(
            {tween::set(dialog_, {.y = OPEN_FROM_Y, .alpha = 1}), tween::set(bg_, {.alpha = 0}),
             tween::parallel({tween::to(dialog_, {.y = DIALOG_Y, .visible = true}, SLIDE_IN_SEC, rt::ease::circOut),
                              tween::to(bg_, {.alpha = BG_ALPHA, .visible = true}, BG_IN_SEC)})}),
        createCloseTween(dialog_, &bg_, OPEN_FROM_Y));
}

MyStorage::~MyStorage() = default;

// Key 0 stands for no press and never makes a tap. A press at 1000 ms and y 400 released on the
// same key at 1120 ms and y 460 is a tap, with 120 ms and a distance of 60; a release at 1160 ms
// is not. Sideways movement is not measured.
bool MyStorage::isTap(int pressKey, double pressMs, double pressY, int releaseKey, double releaseMs, double releaseY) {
    return pressKey != 0 && pressKey == releaseKey && releaseMs - pressMs <= TAP_MS &&
           std::abs(releaseY - pressY) <= TAP_DISTANCE_Y;
}

// Every value other than STORAGE and EVENTITEM falls through to the catalogue's list, here and in
// scrollOf, so view 0 has to be ruled out by the caller.
rt::MovieClip& MyStorage::list(int tab) {
    return dialog_.child(tab == STORAGE ? "storageContainer" : tab == EVENTITEM ? "eventItemContainer" : "buttonList");
}

MyScroll* MyStorage::scrollOf(int tab) const {
    return (tab == STORAGE ? storage_scroll : tab == EVENTITEM ? eventitem_scroll : button_scroll).get();
}

void MyStorage::setup(PopManager& opener) {
    if (isRemoved()) return;
    pm = &opener;
    // Marks both lists as unbuilt, so this opening shows the bag and the event items as they are
    // now.
    reloaded = 0;
    // No tab is on view yet. Without this, changeTab below would return at once when the bag was
    // the last tab shown.
    view = 0;
    for (int tab : {STORAGE, EVENTITEM, CATALOG}) {
        list(tab).setVisible(false);
        list(tab).setAlpha(0);
    }
    dialog_.child("capacity_mc").setAlpha(0);
    // Fresh scrolls find the scene that the popup now belongs to, and the drags that the last closing dropped.
    for (auto* scroll : {&storage_scroll, &eventitem_scroll, &button_scroll}) {
        if (*scroll) (*scroll)->_remove();
    }
    storage_scroll = std::make_shared<MyScroll>(list(STORAGE));
    eventitem_scroll = std::make_shared<MyScroll>(list(EVENTITEM));
    button_scroll = std::make_shared<MyScroll>(list(CATALOG));
    // Needs all three scrolls in place, since changeTab starts one and stops the other two.
    changeTab(STORAGE);
    for (int tab : {STORAGE, EVENTITEM, CATALOG}) {
        MyScroll& scroll = *scrollOf(tab);
        scroll.checkMySize();
        scroll.resetMoment();
        scroll.OrderDepth(0);
    }
}

void MyStorage::_start() {
    if (isStart) return;
    Base_pop::_start();
    playStartTween();
    // Step 1 lets my_loop answer the close and tab buttons; step 2 means the popup is closing.
    step = 1;
    fillCatalog();
}

void MyStorage::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(dialog_.child("close_btn"), {this, [this] { uiButtonFlg = BTN_CLOSE; }});
    // Value 1 is taken by the close button, so the tabs send 2, 3 and 4, and my_loop takes the 1
    // off again.
    for (int tab : {STORAGE, EVENTITEM, CATALOG})
        clicks.addEventListener(dialog_.child(TAB_BUTTONS[tab]), {this, [this, tab] { uiButtonFlg = tab + 1; }});
}

void MyStorage::onPress(Press& press, int key, double stageY) {
    press = {key, nowMs(), stageY};
}

// The press is cleared whether or not it made a tap, so a second release without a new press meets
// key 0 and counts for nothing.
int MyStorage::onRelease(Press& press, int key, double stageY) {
    const bool tap = isTap(press.key, press.ms, press.y, key, nowMs(), stageY);
    press = {};
    return tap ? key : 0;
}

void MyStorage::changeTab(int tab) {
    if (view == tab) return;
    view = tab;
    for (int each : {STORAGE, EVENTITEM, CATALOG})
        dialog_.child(TAB_BUTTONS[each]).gotoAndStop(each == tab ? "on" : "off");
    // Each of these lists is built at most once per opening; going back to its tab shows the rows
    // already there.
    if (tab == STORAGE && !(reloaded & 1)) buildStorageList();
    if (tab == EVENTITEM && !(reloaded & 2)) buildEventList();

    for (int each : {STORAGE, EVENTITEM, CATALOG}) {
        MyScroll& scroll = *scrollOf(each);
        scroll.resetMoment();
        // Only the list on view scrolls, and its momentum was cleared above, so it does not drift
        // on from an earlier drag.
        each == tab ? scroll._start() : scroll._stop();
    }
    // Quick tab changes would otherwise leave two tweens pulling at the same alphas.
    if (tabTween_) tabTween_->stop();
    // A list out of view also goes invisible, so that it takes no drags beneath the one on view.
    std::vector<rt::TweenPtr> fades;
    for (int each : {STORAGE, EVENTITEM, CATALOG}) {
        fades.push_back(tween::to(list(each), {.alpha = each == tab ? 1.0 : 0.0, .visible = each == tab}, TAB_SEC));
    }
    // The capacity counter belongs to the bag and fades out with it.
    fades.push_back(tween::to(dialog_.child("capacity_mc"), {.alpha = tab == STORAGE ? 1.0 : 0.0}, TAB_SEC));
    tabTween_ = tween::parallel(std::move(fades));
    tabTween_->play();
}

// Brings the rows in line with the bag, one row per item in bag order, reusing rows from earlier
// openings or from getReadyAhead. Texts, places and handlers are set again for every row, because
// a row may now stand for another item.
void MyStorage::buildStorageList() {
    reloaded |= 1;
    const ItemInventory& bag = *manager->daily->inventory;
    rt::MovieClip& rows = list(STORAGE);
    const auto length = static_cast<std::size_t>(bag.length());
    // Surplus rows wait in the pool for a fuller bag: with 12 rows and 9 items, 3 move over.
    while (storageListMCs_.size() > length) {
        // A row made ahead for a bag that has shrunk since was never put in the list.
        if (storageListMCs_.back()->parent() == &rows) rows.removeChild(*storageListMCs_.back());
        storageListMCsPool_.push_back(std::move(storageListMCs_.back()));
        storageListMCs_.pop_back();
    }
    while (storageListMCs_.size() < length) addRow();
    rowsAhead_.resize(length);
    MyClickManager& clicks = *main->myClickManager;
    for (std::size_t index = 0; index < length; ++index) {
        StorageListMC& row = *storageListMCs_[index];
        // Keys start at 1 because 0 means no tap; my_loop subtracts 1 to find the row.
        const int key = static_cast<int>(index) + 1;
        row.name = "bag_" + std::to_string(key);
        const auto item = bag.getData(static_cast<int>(index));
        // Unchanged texts and pictures are kept as they are, so a row made ahead for the same item costs little here.
        row.setData(item);
        // Notes what the row now shows, so that getReadyAhead can tell after the closing which
        // rows are out of date.
        rowsAhead_[index] = {showsOf(item.get()), true};
        rows.addChild(storageListMCs_[index]);
        // Rows 100 high would lie 102 apart, which puts the third at 204.
        row.setPosition(0, static_cast<double>(index) * (row.height() + ROW_GAP));
        // Both press and release are watched, as the same touch may be a drag of the list. A
        // release that is no tap leaves item_btn_flg as it was.
        clicks.addEventListenerDownUp(
            row, {this, [this, key](rt::PointerEvent& event) { onPress(rowPress_, key, event.stageY()); }},
            {this, [this, key](rt::PointerEvent& event) {
                 if (const int tapped = onRelease(rowPress_, key, event.stageY())) item_btn_flg = tapped;
             }});
        clicks.setDownMeido(row, 0);
    }
    // The list's height depends on its rows, so the scroll measures it after they are placed.
    scrollOf(STORAGE)->checkMySize();
    dialog_.child<rt::TextField>("capacity_mc.capacity_txt")
        .setText(std::to_string(length) + "/" + std::to_string(ItemInventory::MAX_CAPACITY));
}

void MyStorage::addRow() {
    if (storageListMCsPool_.empty()) {
        storageListMCs_.push_back(std::make_shared<StorageListMC>());
    } else {
        storageListMCs_.push_back(std::move(storageListMCsPool_.back()));
        storageListMCsPool_.pop_back();
    }
}

// The shown values are compared along with the pointer, so an item whose price or appraisal
// changes in place still counts as changed. An empty slot gives the default record.
MyStorage::RowShows MyStorage::showsOf(const OBJECT_ITEM* item) {
    if (!item) return {};
    return {item, item->isTavrinzumi(), item->price(), item->sellValue()};
}

// Returns false when there is nothing to do: while the popup is open or removed, before there is
// daily data, and once the rows and the dialog are ready. A true result from the row step ends the
// call, so the dialog waits for a later one.
bool MyStorage::getReadyAhead(double budgetMs) {
    if (isStart || isRemoved() || !manager || !manager->daily) return false;
    const ItemInventory& bag = *manager->daily->inventory;
    if (makeRowsAhead(
            budgetMs, *this, storageListMCs_, rowsAhead_, static_cast<std::size_t>(bag.length()), [this] { addRow(); },
            [&](std::size_t index) { return showsOf(bag.getData(static_cast<int>(index)).get()); },
            [&](std::size_t index) { storageListMCs_[index]->setData(bag.getData(static_cast<int>(index))); })) {
        return true;
    }
    // Then what the first drawing keeps of the dialog's own shapes, once; the rows' are made already.
    if (!dialogAhead_) dialogAhead_ = rt::runtime().prepareDrawing(dialog_, *this, budgetMs);
    return !dialogAhead_;
}

// Collects what the player holds in display order, special items, then found targets, then
// coupons, and afterwards fits the rows to that list. The rows get no tap handlers.
void MyStorage::buildEventList() {
    reloaded |= 2;
    const DailyData& daily = *manager->daily;
    const Pro& pro = *main->pro;
    // At most one pointer is set; with both null the entry stands for the coupons.
    struct Entry {
        const SPItemData* spItem = nullptr;
        const ItemData* target = nullptr;
    };
    std::vector<Entry> entries;
    for (const SPItemData& item : pro.SP_ITEM_DB) {
        // An item is held through its command or its area. Command 1 needs no flag, higher
        // commands need theirs, and a number of 0 rules that way out before the flags are looked
        // up.
        const bool held = (item.unlockCommandNo > 0 &&
                           (item.unlockCommandNo == 1 || daily.command_kaihou_flags.at(item.unlockCommandNo))) ||
                          (item.unlockAreaNo > 0 && daily.area_kaihou_flgs.at(item.unlockAreaNo));
        if (held) entries.push_back({&item, nullptr});
    }
    // The targets already found in this chapter, as the mission's bits say: bit k + 1 for target k.
    if (const ChapterMission* mission = pro.getChapterMissionData(daily.chapter())) {
        const int found = daily.chapterMissionTasseiFlg();
        for (std::size_t k = 0; k < mission->targets.size(); ++k) {
            if (found & static_cast<int>(Pro::BIT_MASK.at(k + 1))) entries.push_back({nullptr, mission->targets[k]});
        }
    }
    entries.push_back({});  // the coupons, always last

    rt::MovieClip& rows = list(EVENTITEM);
    // Rows are reused by position, whatever kind of entry they showed before, and the surplus is
    // removed for good rather than pooled.
    while (spItemList_.size() > entries.size()) {
        spItemList_.back()->_remove();
        spItemList_.pop_back();
    }
    while (spItemList_.size() < entries.size()) spItemList_.push_back(std::make_shared<StorageSPItemMC>());
    double pitch = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        StorageSPItemMC& row = *spItemList_[index];
        const Entry& entry = entries[index];
        if (entry.spItem) {
            row.setData(*entry.spItem);
        } else if (entry.target) {
            row.setChapterTargetItem(*entry.target);
        } else {
            row.setTicket(manager->coupon());
        }
        rows.addChild(spItemList_[index]);
        // The coupon entry guarantees a first row, and its height, read after it was filled,
        // spaces all the others.
        if (index == 0) pitch = row.height();
        row.setPosition(0, static_cast<double>(index) * pitch);
    }
    scrollOf(EVENTITEM)->checkMySize();
}

// Runs at every opening, so the percentages follow the archives. The category number serves as
// button name, picture frame and tap key alike.
void MyStorage::fillCatalog() {
    const auto completes = manager->archives->getCatalogCompletes();
    MyClickManager& clicks = *main->myClickManager;
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        rt::MovieClip& button = list(CATALOG).child("catalog_" + std::to_string(categoly));
        const int percent = completes.at(categoly);
        // The mark appears from 100 percent on; 99 shows just the figure.
        button.child("comp_mark").setVisible(percent >= FULL);
        button.child<rt::TextField>("per_txt").setText(std::to_string(percent) + "%");
        button.child<rt::TextField>("name_txt").setText(Pro::CATEGOLY_NAME_ARR.at(categoly));
        button.child("_in").gotoAndStop(categoly);
        button.child("under_cover").gotoAndStop(categoly);
        button.mouseChildren = false;
        clicks.addEventListenerDownUp(
            button,
            {this, [this, categoly](rt::PointerEvent& event) { onPress(buttonPress_, categoly, event.stageY()); }},
            {this, [this, categoly](rt::PointerEvent& event) {
                 if (const int tapped = onRelease(buttonPress_, categoly, event.stageY())) catalog_btn_flg = tapped;
             }});
    }
}

void MyStorage::play_loop() {
    Base_pop::play_loop();
    // A close, tab or row tap that this pass did not act on is dropped here. catalog_btn_flg is
    // cleared in my_loop instead, when the viewer is called.
    uiButtonFlg = 0;
    item_btn_flg = 0;
}

bool MyStorage::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (MyScroll* scroll = view == 0 ? nullptr : scrollOf(view)) scroll->play_loop();
    // The upper bound keeps a key from reaching past the rows that exist now.
    if (view == STORAGE && item_btn_flg > 0 && item_btn_flg <= static_cast<int>(storageListMCs_.size())) {
        // The examination desk reads its item from main, so it is set before the scene is added.
        // An empty row adds no scene.
        main->researchData = storageListMCs_[item_btn_flg - 1]->getData();
        if (main->researchData) {
            main->sceneController->addScene(Registry::scene("ResearchScene"));
            return true;
        }
    }
    if (view == CATALOG && catalog_btn_flg > 0) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        if (pm) pm->callCatalogViewer(catalog_btn_flg);
        catalog_btn_flg = 0;
        return true;
    }
    // Past this point only an open popup answers, so a second press on close cannot start the
    // closing tween again.
    if (step != 1) return false;
    if (uiButtonFlg == BTN_CLOSE) {
        step = 2;
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        playCloseTween();
        return true;
    }
    // A flag of 3 gives tab 2, the event items. No press gives -1, which the range check turns
    // away, and the tab already on view makes no click sound.
    if (const int tab = uiButtonFlg - 1; tab >= STORAGE && tab <= CATALOG && tab != view) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        changeTab(tab);
    }
    return false;
}

void MyStorage::_remove() {
    if (isRemoved()) return;
    // The fade is stopped before the lists it moves are taken apart.
    if (tabTween_) tabTween_->stop();
    for (auto* scroll : {&storage_scroll, &eventitem_scroll, &button_scroll}) {
        if (*scroll) (*scroll)->_remove();
        scroll->reset();
    }
    // Pooled rows are not in storageListMCs_, so both vectors have to be gone through.
    for (auto* rows : {&storageListMCs_, &storageListMCsPool_}) {
        for (const auto& row : *rows) row->_remove();
        rows->clear();
    }
    rowsAhead_.clear();
    for (const auto& row : spItemList_) row->_remove();
    spItemList_.clear();
    Base_pop::_remove();
}
