/*
 * Turns one row of the catalogue into a treasure record. The constructor reads the fixed columns,
 * derives the category number and the signature's hint from them, and leaves the open-ended hint
 * columns to readHints(). The page numbers stay 0 until setPageNumbering() is called, since they
 * depend on the other treasures.
 */
#include "state/ItemData.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "state/MasterRow.h"

namespace {

constexpr int FIRST_HINT_COLUMN = 11;

// The lists do not overlap, so their order does not matter. Number 47 gives hint 1, and a number
// in none of them gives 0, which leaves isExistSignature false.
int signatureHintOf(int index) {
    const auto isAmong = [index](std::initializer_list<int> numbers) { return std::ranges::count(numbers, index) > 0; };
    if (isAmong({24, 47, 50, 126, 134})) return 1;
    if (isAmong({21, 25, 27, 34, 43, 44, 46, 49, 56, 91, 128, 130, 131, 146})) return 2;
    if (isAmong({19, 28, 29, 48, 51, 52, 64, 65, 67})) return 3;
    return 0;
}

}  // namespace

int ItemData::categolyNoOf(std::string_view text) {
    // The order fixes the category numbers, which count from 1: 酒 is second and gives 2.
    constexpr std::array<std::string_view, 10> TEXTS = {"食材",       "酒",        "芸術・絵画",   "交易品・陶器",
                                                        "武具・神器", "宝石",      "書物・聖遺物", "コレクター",
                                                        "薬",         "オーパーツ"};
    const auto found = std::ranges::find(TEXTS, text);
    return found == TEXTS.end() ? 0 : static_cast<int>(found - TEXTS.begin()) + 1;
}

// Members are initialised in the order of their declaration, so fakeName, categolyNo and
// signatureHintNo can read trueName, categoly and index. Both hint lists start with one empty
// entry, which makes the first hint number 1.
ItemData::ItemData(const MasterRow& row)
    : index(row.integer(1)),
      isNoUse(row.integer(2) != 0),
      trueName(row.name(3)),
      fakeName(trueName),
      furigana(row.afterName(3)),
      unlock_chapter(row.integer(4)),
      hyoukagaku(row.real(5)),
      base_cost(row.real(6)),
      limit(row.integer(7)),
      imageNo(row.integer(8)),
      categoly(row.text(CATEGOLY_COLUMN)),
      // The parse refuses an unknown text; a record on its own reads it as food.
      categolyNo(std::max(categolyNoOf(categoly), 1)),
      flavor(row.text(10)),
      hints(1),
      subHints(1),
      signatureHintNo(signatureHintOf(index)),
      isExistSignature(signatureHintNo > 0) {
    readHints(row);
}

void ItemData::readHints(const MasterRow& row) {
    for (int column = FIRST_HINT_COLUMN; row.has(column); ++column) {
        const std::string& cell = row.text(column);
        // A "0" cell takes no hint number: the cells A, 0, B become hints 1 and 2.
        if (cell == "0") continue;
        ++hint_num;
        if (cell.find("dummy") != cell.npos) {
            hints.push_back("正ヒント");
            subHints.push_back("仮ヒント");
        } else {
            const std::string rest = row.afterName(column);
            hints.push_back(row.name(column));
            // A cell that is nothing but its name has no clue and gets a fixed text. Otherwise the
            // clue ends at the first slash, or runs to the end if there is none.
            subHints.push_back(cell == hints.back() ? "仮ヒント(未記載)" : rest.substr(0, rest.find('/')));
        }
    }
    // The extra entry is the unused position 0. Two hints give 4 entries with the last one empty,
    // and five give 6, so no hint is cut off.
    hints.resize(std::max(hint_num, HINT_SLOTS) + 1);
    subHints.resize(hints.size());
}

void ItemData::setPageNumbering(int number, int total) {
    numbering = number;
    page_num = total;
}
