#pragma once

#include <string>
#include <vector>

class MasterRow;
class OrderProperty;

/// A townsperson: one row of NPCMaster.txt.
class NPCData {
public:
    explicit NPCData(const MasterRow& row);

    int npcID;
    int myAreaNo;
    int areaCharIndex;  ///< the place in the street, 1..3
    int imageNo;
    std::string name;
    std::string defaultText;
    std::vector<const OrderProperty*> myOrders;  ///< by first chapter, then by order number
};
