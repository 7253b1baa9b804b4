#pragma once

#include <map>
#include <string>
#include <string_view>

#include "state/StoreValue.h"

/// The keys and values of a save store. Scalars come back from the file as texts, so read them by conversion:
///
///     store->data["review"] = 1;
///     if (store->data.getInt("review") == 0) ...
class StoreData {
public:
    /// For assigning; adds the key.
    StoreValue& operator[](std::string_view key);

    /// Undefined for a missing key.
    const StoreValue& get(std::string_view key) const;
    /// Both give 0 for a key that is missing or holds no finite number.
    int getInt(std::string_view key) const { return get(key).toInt(); }
    double getNumber(std::string_view key) const { return get(key).toFiniteNumber(); }
    /// Whether the key is there and holds a value.
    bool has(std::string_view key) const { return get(key).hasValue(); }

    /// The array under the key, for changing; a key that holds none gets an empty one.
    StoreValue::List& list(std::string_view key);
    /// Sets one element of that array, which grows with zeros as needed. Throws std::out_of_range below 0.
    void setElement(std::string_view key, int index, StoreValue value);

    /// Takes over exactly the keys of `other`. Unlike an assignment, this leaves null under the keys that go, so
    /// that the next flush deletes their rows.
    void replaceWith(StoreData other);

    std::map<std::string, StoreValue, std::less<>> entries;
};
