#pragma once

#include <string>

class MasterRow;

/// A special item (a desk tool, a district pass or the coupon): one row of SPItemMaster.txt.
class SPItemData {
public:
    explicit SPItemData(const MasterRow& row);

    /// The n of an effect tag "COMMANDn" or "MAPn"; 0 for any other tag.
    static int commandNoOf(const std::string& tag);
    static int areaNoOf(const std::string& tag);

    int index;
    std::string name;
    std::string effect;
    std::string flavor;
    int unlockCommandNo;
    int unlockAreaNo;
};
