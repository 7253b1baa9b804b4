#pragma once

#include <vector>

#include "state/RecordTable.h"

class ItemData;
class MasterRow;

/// A chapter's deadline, fund and target: one row of ChapterMissionMaster.txt.
class ChapterMission {
public:
    static constexpr int TARGET_COLUMN = 6;

    /// Marks its target in the catalogue.
    ChapterMission(const MasterRow& row, RecordTable<ItemData>& catalog);
    ChapterMission(const ChapterMission&) = delete;

    /// The money added at the chapter's start in one of DailyData's modes.
    double getBaseFund(int mode) const;

    int chapter;
    int limit;  ///< days
    int moviePattern;
    int badPattern;
    std::vector<const ItemData*> targets;  ///< one, or none in the endless chapter
    int area = 0;                          ///< where the target is on sale
    int shop = 0;

private:
    double baseFund_;
};
