/*
 * Fills an order from its master row and builds its title from the wanted object's name.
 */
#include "state/OrderProperty.h"

#include "state/MasterRow.h"
#include "state/ObjectData.h"
#include "state/Utility.h"

// The title reads wantObject, so wantObject must stay declared before it; an unknown object number
// would dereference null here.
OrderProperty::OrderProperty(const MasterRow& row, const RecordTable<ObjectData>& objects)
    : index(row.integer(1)),
      naiyou(row.text(3)),
      wantObject(objects[row.integer(WANT_OBJECT_COLUMN)]),
      title(Utility::getColorHtmlText(wantObject->trueName, "#C0172C") + "を渡せ"),
      owner(row.integer(OWNER_COLUMN)),
      isKurikaeshi(row.flag(6)),
      hasseiChapter(row.integer(7)),
      rewardMoney(row.real(8)),
      spItemIndex(row.integer(9)),
      serifu_irai(row.text(10)),
      serifu_juchuchu(row.text(11)),
      serifu_tassei(row.text(12)) {}
