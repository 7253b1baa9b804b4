/*
 * Builds a job from its master row and finds a chapter's job by searching the table from its end.
 */
#include "state/AlbeitData.h"

#include "state/MasterRow.h"

AlbeitData::AlbeitData(const MasterRow& row)
    : index(row.integer(1)),
      chapter(row.integer(2)),
      image(row.text(3)),
      name(row.text(4)),
      text(row.text(5)),
      workTime(row.integer(6)),
      reward(row.real(7)) {}

const AlbeitData* AlbeitData::getChapterAlbeitData(int chapter) {
    if (!database) return nullptr;
    // With first chapters 1, 3 and 5, chapter 4 stops at row 2.
    int row = database->rowCount();
    while (row > 1 && (*database)[row]->chapter > chapter) --row;
    return (*database)[row];
}
