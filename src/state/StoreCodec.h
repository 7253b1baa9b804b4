#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/StoreValue.h"

/// How a store's values are written into the value and type columns of its table (docs/saves.md).
class StoreCodec {
public:
    StoreCodec() = delete;

    /// The type code of every value that is no list.
    static constexpr const char* SCALAR = "P";

    struct Csv {
        std::string type;
        std::string text;
    };

    /// Encodes an array or a vector.
    static Csv arrayTOcsv(const StoreValue& list);
    /// The value of a row, or nothing for an unknown type code.
    static std::optional<StoreValue> decode(std::string_view text, std::string_view type);
    /// Whether `now` must be written over `last`. Lists are compared exactly, scalars loosely: "5" equals 5.
    static bool hasChanged(const StoreValue& last, const StoreValue& now);

private:
    static StoreValue csvToArray(std::string_view text, bool nested);
    static StoreValue csvToVector(std::string_view text, StoreValue::Vector::Kind kind, bool nested);
};
