/*
 * Reads saved values from the game's database, opened read-only for each query, and turns them
 * into text or numbers a test can compare. A list is saved as one value with an element on each
 * line, and a bag item has tabs between its fields.
 */
#include "support/SavedFile.h"

#include <cmath>
#include <sstream>

#include "platform/store/Database.h"

std::string SavedFile::value(const std::string& store, const std::string& key) const {
    const auto rows = rt::Database(file_, rt::Database::Access::ReadOnly)
                          .execute("SELECT value FROM etc_data_" + store + " WHERE key = :key", {{":key", key}});
    // A missing key and a stored NULL both give an empty string.
    return rows.empty() || !rows[0][0] ? "" : *rows[0][0];
}

double SavedFile::number(const std::string& store, const std::string& key) const {
    const std::string text = value(store, key);
    // NaN equals nothing, not even itself, so a missing value fails any comparison for equality.
    return text.empty() ? std::nan("") : std::stod(text);
}

std::string SavedFile::element(const std::string& store, const std::string& key, std::size_t index) const {
    std::istringstream lines(value(store, key));
    std::string line;
    // Counts from 0: in "a\nb", element 1 is "b", and element 2 gives an empty string.
    for (std::size_t i = 0; std::getline(lines, line); ++i) {
        if (i == index) return line;
    }
    return "";
}

namespace {

// The blank at the end separates the items: 12 gives "12 appraised " or "12 ".
std::string described(const std::string& object, bool appraised) {
    return object + (appraised ? " appraised " : " ");
}

}  // namespace

std::string SavedFile::bag() const {
    std::istringstream lines(value("daily_tavrin", "inventory"));
    std::string shown;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string price, object, appraised;
        // The price is read only to get past it: "100\t12\t1" is shown as "12 appraised ".
        std::getline(fields, price, '\t');
        std::getline(fields, object, '\t');
        std::getline(fields, appraised, '\t');
        shown += described(object, appraised == "1");
    }
    return shown;
}

// Describes a live bag in the same form as bag(), so the two strings can be compared directly.
std::string SavedFile::bagOf(const ItemInventory& bag) {
    std::string shown;
    for (const ItemInventory::Item& item : bag.items()) {
        shown += described(std::to_string(item->objectData()->index), item->isTavrinzumi());
    }
    return shown;
}
