#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

/// A value of a save store: nothing (undefined or null), a boolean, a number, a text, an array or a typed vector.
/// A copy shares nothing with its source.
class StoreValue {
public:
    using List = std::vector<StoreValue>;

    /// A list whose elements are all of one kind. The save format has them; the game's own keys hold none.
    struct Vector {
        enum class Kind { Int, String, Boolean, Number, Uint };

        Kind kind;
        bool nested;  ///< its elements are vectors of that kind
        List elements;

        bool operator==(const Vector&) const = default;
    };

    /// Undefined.
    StoreValue() = default;
    StoreValue(std::nullptr_t) : value_(nullptr) {}
    StoreValue(bool value) : value_(value) {}
    template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
    StoreValue(Number value) : value_(static_cast<double>(value)) {}
    StoreValue(const char* text) : value_(std::string(text)) {}
    StoreValue(std::string text) : value_(std::move(text)) {}
    StoreValue(List array) : value_(std::move(array)) {}
    StoreValue(Vector vector) : value_(std::move(vector)) {}

    /// Null unless the value is a bool, double, std::string, List or Vector, as asked.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&value_);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(&value_);
    }
    /// False for undefined and null.
    bool hasValue() const { return !as<std::monostate>() && !as<std::nullptr_t>(); }
    /// An array or a vector.
    bool isList() const { return as<List>() || as<Vector>(); }

    /// Empty for what is no list.
    const List& elements() const;
    /// Undefined outside the list.
    const StoreValue& at(int index) const;

    /// A text is read as a decimal number and a boolean counts as 1 or 0. Anything else is not-a-number.
    double toNumber() const;
    /// That number, and its whole part; both give 0 where it is not finite.
    double toFiniteNumber() const;
    int toInt() const;

    /// The same kind and the same content: a number differs from its text.
    bool operator==(const StoreValue& other) const;

private:
    std::variant<std::monostate, std::nullptr_t, bool, double, std::string, List, Vector> value_;
};
