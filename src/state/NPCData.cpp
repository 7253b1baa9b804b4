/*
 * Copies columns 1 to 6 of a master row into a townsperson, leaving myOrders empty.
 */
#include "state/NPCData.h"

#include "state/MasterRow.h"

NPCData::NPCData(const MasterRow& row)
    : npcID(row.integer(1)),
      myAreaNo(row.integer(2)),
      areaCharIndex(row.integer(3)),
      imageNo(row.integer(4)),
      name(row.text(5)),
      defaultText(row.text(6)) {}
