/*
 * Turns query text into a sorted map of names and values, and back. Parsing splits at '&' and '='
 * before it unescapes, so an escaped separator stays part of its name or value. Encoding escapes
 * both sides again and writes the pairs in the map's order, not the order they were read in.
 */
#include "platform/net/URLVariables.h"

namespace rt {
namespace {

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

/// A '+' is a space, and %XX the byte of those two hexadecimal digits; any other '%' stands for itself.
std::string unescape(std::string_view encoded) {
    std::string text;
    text.reserve(encoded.size());
    for (std::size_t k = 0; k < encoded.size(); ++k) {
        const char c = encoded[k];
        // Both digits must lie within the text: "%4" at the end stays as it is, while "%E6" gives
        // 14 * 16 + 6 = 230.
        if (c == '%' && k + 2 < encoded.size() && hexValue(encoded[k + 1]) >= 0 && hexValue(encoded[k + 2]) >= 0) {
            text += static_cast<char>(hexValue(encoded[k + 1]) * 16 + hexValue(encoded[k + 2]));
            k += 2;
        } else {
            text += c == '+' ? ' ' : c;
        }
    }
    return text;
}

/// Letters, digits and "-._~" stand for themselves; every other byte is %XX.
std::string escape(const std::string& text) {
    constexpr const char* DIGITS = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, as a negative char would make the shifted index below negative.
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += {'%', DIGITS[byte >> 4], DIGITS[byte & 0xF]};
        }
    }
    return encoded;
}

}  // namespace

URLVariables URLVariables::parse(std::string_view encoded) {
    URLVariables variables;
    while (!encoded.empty()) {
        const std::string_view pair = encoded.substr(0, encoded.find('&'));
        // No '&' follows the last pair, so the step past it is capped at what is left.
        encoded.remove_prefix(std::min(pair.size() + 1, encoded.size()));
        const std::string_view name = pair.substr(0, pair.find('='));
        // Drops the empty pair in "a=1&&b=2" and a nameless "=5"; "a=b=c" gives a the value "b=c".
        if (!name.empty())
            variables.values[unescape(name)] = unescape(pair.substr(std::min(name.size() + 1, pair.size())));
    }
    return variables;
}

std::string URLVariables::encode() const {
    std::string encoded;
    for (const auto& [name, value] : values) {
        if (!encoded.empty()) encoded += '&';
        encoded += escape(name) + '=' + escape(value);
    }
    return encoded;
}

}  // namespace rt
