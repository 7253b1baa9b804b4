/*
 * Turns text into doubles and doubles into 32-bit integers without throwing: unreadable text
 * becomes not-a-number, which whole() turns into 0.
 */
#include "state/Numbers.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace numbers {

double parse(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == text.npos) return 0;
    text = text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
    // from_chars takes no leading plus, so one is dropped; "+-5" keeps its plus and fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    double number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end ? number : std::numeric_limits<double>::quiet_NaN();
}

int whole(double number) {
    constexpr double WRAP = 4294967296.0;
    // fmod brings the number within the 64-bit cast's range; narrowing then wraps, so 3000000000
    // becomes -1294967296.
    return std::isfinite(number) ? static_cast<int>(static_cast<std::int64_t>(std::fmod(number, WRAP))) : 0;
}

}  // namespace numbers
