#include "platform/text/NumberText.h"

#include <charconv>
#include <cmath>

namespace rt {

std::string numberText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal too, so it gives "0" and not "-0".
    if (number == 0) return "0";

    const bool plain = std::abs(number) >= 1e-6 && std::abs(number) < 1e21;
    char buffer[48];
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, number, format).ptr);
    // to_chars writes at least two exponent digits, so "1e-07" loses its zero and becomes "1e-7",
    // while "1e-10" stays.
    if (const std::size_t padded = text.find("e-0"); padded != std::string::npos) text.erase(padded + 2, 1);
    return text;
}

}  // namespace rt
