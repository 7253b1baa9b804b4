/*
 * Reads a stored value as a list or a number without ever failing: a value of the wrong kind gives
 * an empty list, undefined, not-a-number or 0, depending on the method.
 */
#include "state/StoreValue.h"

#include <limits>

#include "state/Numbers.h"

const StoreValue::List& StoreValue::elements() const {
    // Static, so that the returned reference outlives the call.
    static const List none;
    if (const auto* vector = as<Vector>()) return vector->elements;
    return as<List>() ? *as<List>() : none;
}

const StoreValue& StoreValue::at(int index) const {
    static const StoreValue undefined;
    const List& list = elements();
    return index >= 0 && index < std::ssize(list) ? list[index] : undefined;
}

double StoreValue::toNumber() const {
    if (const auto* number = as<double>()) return *number;
    if (const auto* text = as<std::string>()) return numbers::parse(*text);
    if (const auto* flag = as<bool>()) return *flag ? 1 : 0;
    return std::numeric_limits<double>::quiet_NaN();
}

double StoreValue::toFiniteNumber() const {
    const double number = toNumber();
    return std::isfinite(number) ? number : 0;
}

int StoreValue::toInt() const {
    return numbers::whole(toNumber());
}

bool StoreValue::operator==(const StoreValue& other) const {
    const double* mine = as<double>();
    const double* theirs = other.as<double>();
    // Not-a-number equals itself here, also inside lists, which compare their elements with this
    // operator; otherwise StoreCodec::hasChanged would report an unchanged one as changed.
    return (mine && theirs && std::isnan(*mine) && std::isnan(*theirs)) || value_ == other.value_;
}
