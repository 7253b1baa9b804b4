/*
 * Reads a special item from its row and derives from its effect tag which command or district it
 * unlocks.
 */
#include "state/SPItemData.h"

#include "state/MasterRow.h"
#include "state/Numbers.h"

namespace {

// Parses what follows the word, so "COMMAND4" gives 4; a tag without the word gives 0.
int numberAfter(std::string_view word, std::string_view tag) {
    const auto found = tag.find(word);
    return found == tag.npos ? 0 : numbers::whole(numbers::parse(tag.substr(found + word.size())));
}

}  // namespace

SPItemData::SPItemData(const MasterRow& row)
    : index(row.integer(1)),
      name(row.text(2)),
      effect(row.text(3)),
      flavor(row.text(4)),
      unlockCommandNo(commandNoOf(effect)),
      unlockAreaNo(areaNoOf(effect)) {}

int SPItemData::commandNoOf(const std::string& tag) {
    return numberAfter("COMMAND", tag);
}

int SPItemData::areaNoOf(const std::string& tag) {
    return numberAfter("MAP", tag);
}
