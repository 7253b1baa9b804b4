/*
 * Keyed access to a store's values, where writing through operator[], list or setElement creates
 * what is missing, while get leaves the map untouched.
 */
#include "state/StoreData.h"

#include <stdexcept>

StoreValue& StoreData::operator[](std::string_view key) {
    const auto found = entries.find(key);
    return found != entries.end() ? found->second : entries[std::string(key)];
}

const StoreValue& StoreData::get(std::string_view key) const {
    static const StoreValue undefined;
    const auto found = entries.find(key);
    return found != entries.end() ? found->second : undefined;
}

StoreValue::List& StoreData::list(std::string_view key) {
    StoreValue& value = (*this)[key];
    // Any other value under the key is discarded, a typed vector included.
    if (!value.as<StoreValue::List>()) value = StoreValue::List();
    return *value.as<StoreValue::List>();
}

void StoreData::setElement(std::string_view key, int index, StoreValue value) {
    if (index < 0) throw std::out_of_range("negative index into " + std::string(key));
    StoreValue::List& array = list(key);
    // Setting index 3 in an array of one element grows it to four, with zeros at 1 and 2.
    if (index >= std::ssize(array)) array.resize(index + 1, 0);
    array[index] = std::move(value);
}

void StoreData::replaceWith(StoreData other) {
    // try_emplace leaves keys that `other` already has alone, so only the missing ones get null.
    for (const auto& [key, value] : entries) other.entries.try_emplace(key, nullptr);
    entries = std::move(other.entries);
}
