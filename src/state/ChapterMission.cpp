/*
 * Reads a chapter's terms from its master row, links them with the target item in the catalogue,
 * and scales the fund by game mode.
 */
#include "state/ChapterMission.h"

#include "state/DailyData.h"
#include "state/MasterRow.h"
#include "state/Numbers.h"

ChapterMission::ChapterMission(const MasterRow& row, RecordTable<ItemData>& catalog)
    : chapter(row.integer(1)),
      limit(row.integer(2)),
      moviePattern(row.integer(4)),
      badPattern(row.integer(5)),
      baseFund_(row.real(3)) {
    // Without a target in the catalogue, targets stays empty and area and shop stay 0.
    if (ItemData* target = catalog[row.integer(TARGET_COLUMN)]) {
        targets.push_back(target);
        target->markingIsChapterItem(*this);
        area = row.integer(7);
        shop = row.integer(8);
    }
}

double ChapterMission::getBaseFund(int mode) const {
    int divisor = 1;
    if (mode == DailyData::HARD_MODE) divisor = DailyData::FUND_COEF_HARD;
    if (mode == DailyData::EXTRA_MODE) divisor = DailyData::FUND_COEF_EXTRA;
    // A fund of 5 in hard mode gives 2.5, rounded to 3.
    return numbers::roundHalfUp(baseFund_ / divisor);
}
