/*
 * Keeps the lasting records in the "archives_" store, as lists indexed by catalogue or item number
 * and as single counters. Finding and announcing a treasure are separate flags, so a find stays
 * pending until its notice has been marked as shown. The completion figures are counted afresh
 * from the catalogue and the found flags at each call, so nothing has to be kept in step with
 * them.
 */
#include "state/MyArchives.h"

#include "state/GameRoot.h"
#include "state/Numbers.h"
#include "state/StatusManager.h"

namespace {

constexpr int SP_ITEM_CAPACITY = 20;
constexpr int ALL_HINTS = 7;
constexpr int ALL_CATEGOLIES = 0;

}  // namespace

struct MyArchives::Completion {
    int found = 0;
    int inUse = 0;

    // The cast comes before the division, which would otherwise cut 1 of 3 to 0. With no item in
    // use the result is 0 rather than a division by zero.
    double percent() const { return inUse == 0 ? 0 : static_cast<double>(found) / inUse * 100; }
};

MyArchives::MyArchives(GameRoot& root, StatusManager& statusManager) : FileObject(root, statusManager, "archives_") {
    constructor();
}

void MyArchives::constructor(bool /*forceInitialize*/) {
    // A store that already carries the "ini" mark keeps its records and only has its counters held
    // to their ranges. The parameter is ignored, so passing true resets nothing.
    if (read("ini") != 0) {
        holdToRanges({{"maxChapter", 0, Pro::ENDLESS_CHAPTER},
                      {"dougaCnt", 0, COUNTER_MAX},
                      {"dayCount", 0, COUNTER_MAX},
                      {"retryCnt", 0, COUNTER_MAX}});
        return;
    }
    so->data["ini"] = 1;
    for (const char* key : {"op", "endingFlg", "dougaCnt", "ending_play_flg"}) so->data[key] = 0;
    for (const char* key : {"archives_find_flgs", "archives_find_flgs_notify", "catalogJoken"}) {
        // One element more than the capacity, because numbers count from 1 and 0 stands for
        // "none".
        so->data[key] = StoreValue::List(Pro::CATALOG_CAPACITY + 1, 0);
    }
    so->data["spitem_find_notify"] = StoreValue::List(SP_ITEM_CAPACITY + 1, 0);
    so->flush();
}

void MyArchives::setFoundTresureFlg(int index, int flg) {
    // Has to be read before the write below replaces the old flag. The event follows the write, so
    // a listener that asks already sees the treasure as found.
    const bool isFirstFind = getFoundTresureFlg(index) == 0 && flg != 0;
    writeElement("archives_find_flgs", index, flg);
    if (isFirstFind) observer.dispatchEvent(GameEvent(GameEvent::FIND_NEW_TRESURE, index));
}

int MyArchives::getCatalogJoukenStatus(int index) const {
    return getFoundTresureFlg(index) != 0 ? ALL_HINTS : readElement("catalogJoken", index);
}

void MyArchives::setCatalogJoukenStatus(int index, int bits) {
    writeElement("catalogJoken", index, bits);
    const ItemData* item = main.pro->catalogDataBase[index];
    observer.dispatchEvent(GameEvent(GameEvent::UPDATE_HINT_FLGS, item ? item->categolyNo : 0));
}

int MyArchives::checkFindNewTresure() const {
    const StoreValue& found = so->data.get("archives_find_flgs");
    const StoreValue& announced = so->data.get("archives_find_flgs_notify");
    for (const ItemData& item : main.pro->catalogDataBase) {
        if (!item.isNoUse && found.at(item.index).toInt() > 0 && announced.at(item.index).toInt() == 0)
            return item.index;
    }
    return 0;
}

int MyArchives::checkFindNewSPItem() const {
    const DailyData& daily = *observer.daily;
    for (const SPItemData& item : main.pro->SP_ITEM_DB) {
        // The first district and the first tool are there from the start.
        const bool unlocked = item.unlockAreaNo > 1
                                  ? daily.area_kaihou_flgs[item.unlockAreaNo]
                                  : item.unlockCommandNo > 1 && daily.command_kaihou_flags[item.unlockCommandNo];
        // An item with a district number above 1 depends on that district alone, whatever its tool
        // number. One with neither number above 1 is never reported.
        if (unlocked && readElement("spitem_find_notify", item.index) == 0) return item.index;
    }
    return 0;
}

bool MyArchives::checkNoticeAnotherEnd() const {
    return ending_play_flg() != 0 && !(ending_play_flg() & Pro::BIT_MASK[2]) && notice_another_end_pop_flg() == 0;
}

MyArchives::Completion MyArchives::completion(int categoly) const {
    Completion result;
    for (const ItemData& item : main.pro->catalogDataBase) {
        // Unused catalogue entries count neither as found nor as missing.
        if (item.isNoUse || (categoly != ALL_CATEGOLIES && item.categolyNo != categoly)) continue;
        ++result.inUse;
        if (getFoundTresureFlg(item.index) > 0) ++result.found;
    }
    return result;
}

std::array<int, Pro::CATEGOLY_COUNT + 1> MyArchives::getCatalogCompletes() const {
    std::array<int, Pro::CATEGOLY_COUNT + 1> percents{};
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        // Rounding can show more than was found: 2 of 3 gives 67 here, while the cut total gives
        // 66.
        percents[categoly] = static_cast<int>(numbers::roundHalfUp(completion(categoly).percent()));
    }
    return percents;
}

int MyArchives::getCatalogCompletePercent() const {
    // Cut, so 100 appears only when every item in use is found.
    return static_cast<int>(completion(ALL_CATEGOLIES).percent());
}

bool MyArchives::isAllCompletes() const {
    const Completion all = completion(ALL_CATEGOLIES);
    // Compares the counts, not the percentage: a catalogue with nothing in use is complete here,
    // though its percentage is 0.
    return all.found == all.inUse;
}

bool MyArchives::setClearChapterRecord(int record) {
    // Equalling the record is not a new one.
    if (record <= maxRecordChapter()) return false;
    write("maxChapter", record);
    return true;
}
