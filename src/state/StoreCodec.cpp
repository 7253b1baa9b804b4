/*
 * Turns lists into tab- and newline-terminated text with a short type code, and turns such text
 * back into values. arrayTOcsv returns the text together with its code, and decode uses that code
 * to choose between a scalar, a plain array and a typed vector. hasChanged keeps no state either
 * and decides whether a value differs enough from the last one to be written.
 */
#include "state/StoreCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/text/NumberText.h"
#include "state/Numbers.h"

namespace {

using Kind = StoreValue::Vector::Kind;
using List = StoreValue::List;

/// In the order of Kind. One more "V" in front makes the code of a vector of vectors.
constexpr std::array<std::string_view, 5> VECTOR_CODES = {"VI", "VS", "VB", "VN", "VUI"};

std::string elementText(const StoreValue& value) {
    if (const auto* number = value.as<double>()) return std::isnan(*number) ? "" : rt::numberText(*number);
    if (const auto* text = value.as<std::string>()) return *text == "undefined" ? "" : *text;
    if (const auto* flag = value.as<bool>()) return *flag ? "true" : "false";
    return value.as<std::nullptr_t>() ? "null" : "";
}

// One list among the elements is enough for "AA"; an empty array gets "A".
std::string typeOf(const StoreValue& list) {
    if (const auto* vector = list.as<StoreValue::Vector>()) {
        return std::string(vector->nested ? "V" : "").append(VECTOR_CODES[static_cast<int>(vector->kind)]);
    }
    return std::ranges::any_of(list.elements(), &StoreValue::isList) ? "AA" : "A";
}

/// Converts every piece that ends in the terminator; what follows the last one is dropped.
template <class Convert>
List splitInto(std::string_view text, char terminator, Convert convert) {
    // The terminator closes a piece rather than separating two, so empty text gives an empty list
    // while a lone "\n" gives one empty piece.
    List values;
    for (auto end = text.find(terminator); end != text.npos; end = text.find(terminator)) {
        values.push_back(convert(text.substr(0, end)));
        text.remove_prefix(end + 1);
    }
    return values;
}

// Only booleans regain their type here; a number stays text until it is read by conversion.
StoreValue scalarOf(std::string_view piece) {
    if (piece == "true" || piece == "false") return piece == "true";
    return std::string(piece);
}

StoreValue elementOf(std::string_view piece, Kind kind) {
    const bool isNothing = piece == "null" || piece == "undefined";
    // Only a string vector can hold null; in a boolean vector "null", "undefined" and empty text
    // all become false.
    if (kind == Kind::String) return isNothing ? StoreValue(nullptr) : StoreValue(std::string(piece));
    if (kind == Kind::Boolean) return !isNothing && !piece.empty() && piece != "false";
    const double number = numbers::parse(piece);
    if (kind == Kind::Int) return numbers::whole(number);
    if (kind == Kind::Uint) return static_cast<std::uint32_t>(numbers::whole(number));
    return number;
}

}  // namespace

StoreCodec::Csv StoreCodec::arrayTOcsv(const StoreValue& list) {
    std::string text;
    for (const StoreValue& element : list.elements()) {
        // A scalar has no elements, so this loop adds nothing for it. [[1,2],[3]] becomes
        // "1\t2\t\n3\t\n": a tab after each cell, a newline after each row.
        for (const StoreValue& cell : element.elements()) (text += elementText(cell)) += '\t';
        if (!element.isList()) text += elementText(element);
        text += '\n';
    }
    return {typeOf(list), std::move(text)};
}

std::optional<StoreValue> StoreCodec::decode(std::string_view text, std::string_view type) {
    if (type == SCALAR) return scalarOf(text);
    if (type == "A" || type == "AA") return csvToArray(text, type == "AA");

    // Dropping one "V" leaves a code of the table, whose position is the Kind: "VVS" becomes "VS"
    // at position 1, a nested String vector.
    const bool nested = type.starts_with("VV");
    const auto code = std::ranges::find(VECTOR_CODES, type.substr(nested ? 1 : 0));
    if (code == VECTOR_CODES.end()) return std::nullopt;
    return csvToVector(text, static_cast<Kind>(code - VECTOR_CODES.begin()), nested);
}

StoreValue StoreCodec::csvToArray(std::string_view text, bool nested) {
    if (!nested) return splitInto(text, '\n', scalarOf);
    return splitInto(text, '\n', [](std::string_view line) { return splitInto(line, '\t', scalarOf); });
}

StoreValue StoreCodec::csvToVector(std::string_view text, Kind kind, bool nested) {
    const auto flat = [kind](std::string_view pieces, char terminator) {
        const auto convert = [kind](std::string_view piece) { return elementOf(piece, kind); };
        return StoreValue::Vector{kind, false, splitInto(pieces, terminator, convert)};
    };
    if (!nested) return flat(text, '\n');
    return StoreValue::Vector{kind, true,
                              splitInto(text, '\n', [&](std::string_view line) { return flat(line, '\t'); })};
}

bool StoreCodec::hasChanged(const StoreValue& last, const StoreValue& now) {
    if (last == now) return false;
    // Two differing texts count as changed even when they read as the same number, such as "5" and
    // "5.0"; the loose comparison below is for mixed kinds.
    if (last.as<std::string>() && now.as<std::string>()) return true;
    // Lists and missing values read as not-a-number, which equals nothing.
    return last.toNumber() != now.toNumber();
}
