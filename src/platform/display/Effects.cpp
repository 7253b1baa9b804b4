/*
 * Turns colour text into a number and a brightness amount into a ColorTransform.
 */
#include "platform/display/Effects.h"

#include <charconv>

namespace rt {

std::optional<Rgb> parseColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    const char* end = text.data() + text.size();
    Rgb color = 0;
    // Stopping early means a character that is no hex digit, as in "#12G456".
    if (std::from_chars(text.data() + 1, end, color, 16).ptr != end) return std::nullopt;
    return color;
}

ColorTransform ColorTransform::brightness(double amount) {
    const double multiplier = 1 - std::abs(amount);
    // A channel of 100 becomes 177.5 at 0.5, and 50 at −0.5.
    const double offset = 255 * std::max(amount, 0.0);
    return {multiplier, multiplier, multiplier, offset, offset, offset};
}

}  // namespace rt
