#pragma once

#include <string>
#include <string_view>

namespace rt::utf8 {

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(char32_t character);
std::string encode(std::u32string_view text);
/// Whether the bytes are UTF-8 text: well formed, with no control characters but tab, CR and LF.
bool isText(std::string_view text);

}  // namespace rt::utf8
