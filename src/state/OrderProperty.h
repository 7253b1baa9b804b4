#pragma once

#include <string>

#include "state/RecordTable.h"

class MasterRow;
class ObjectData;

/// A customer order as it is offered: one row of OrderListMaster.txt.
class OrderProperty {
public:
    static constexpr int WANT_OBJECT_COLUMN = 4;
    static constexpr int OWNER_COLUMN = 5;

    /// The wanted object must be one of `objects`.
    OrderProperty(const MasterRow& row, const RecordTable<ObjectData>& objects);

    int index;
    std::string naiyou;
    const ObjectData* wantObject;
    std::string title;  ///< HTML
    int owner;          ///< the townsperson's npcID
    bool isKurikaeshi;
    int hasseiChapter;  ///< the first chapter in which it is offered
    double rewardMoney;
    int spItemIndex;
    std::string serifu_irai;
    std::string serifu_juchuchu;
    std::string serifu_tassei;
};
