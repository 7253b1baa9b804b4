/*
 * Builds a shop from its two rows, turning the category percentages into a bit set and a weighted
 * draw table.
 */
#include "state/ShopData.h"

#include "state/MasterRow.h"
#include "state/Pro.h"

namespace {

constexpr int PERCENT_PER_ENTRY = 5;

}  // namespace

ShopData::ShopData(const MasterRow& row, const MasterRow& talk)
    : area(row.integer(1)),
      index(row.integer(2)),
      shopName(row.text(3)),
      charName(row.text(4)),
      serifu_raiten(talk.text(1)),
      serifu_bought(talk.text(2)),
      serifu_allSoldOut(talk.text(3)) {
    for (int categoly = 1; categoly <= Pro::CATEGOLY_COUNT; ++categoly) {
        // The weights stand in columns 5 to 14, one for each category.
        const int weight = row.percentage(4 + categoly);
        if (weight != 0) categoly_bitflg |= Pro::BIT_MASK[categoly];
        // A weight of 20 adds four entries; a remainder below 5 still adds one.
        for (int left = weight; left > 0; left -= PERCENT_PER_ENTRY) rottaryTable_.push_back(categoly);
    }
}

std::vector<int> ShopData::getRottaryTable(std::uint32_t ignoreBits) const {
    std::vector<int> table = rottaryTable_;
    // Only the copy is thinned out, so the shop's own table stays complete.
    std::erase_if(table, [ignoreBits](int categoly) { return ignoreBits & Pro::BIT_MASK[categoly]; });
    return table;
}
