#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MasterRow;

/// A shop: one row of ShopDataMaster.txt with the same row of ShopCharTalkMaster.txt.
class ShopData {
public:
    ShopData(const MasterRow& row, const MasterRow& talk);

    /// A copy of the draw table, one category number per 5 % of weight, without the categories whose bits are set.
    std::vector<int> getRottaryTable(std::uint32_t ignoreBits = 0) const;

    int area;
    int index;
    std::string shopName;
    std::string charName;
    std::uint32_t categoly_bitflg = 0;  ///< the categories that it sells
    std::string serifu_raiten;
    std::string serifu_bought;
    std::string serifu_allSoldOut;

private:
    std::vector<int> rottaryTable_;
};
