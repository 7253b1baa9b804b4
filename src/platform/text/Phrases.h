#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Japanese text in phrases: an independent word with the particles, auxiliaries, suffixes and dependent words that
/// follow it, a prefix with the word after it. Lines break between phrases, so that a reader never meets half a word
/// at the end of a line or a particle at the start of one.
namespace rt::phrases {

/// Where the dictionary of Japanese words is installed.
inline const std::filesystem::path DICTIONARY = "/var/lib/mecab/dic/ipadic-utf8";

/// Opens the dictionary, once. Answers what is wrong when it cannot be opened, else "". Text is segmented without
/// it being called first, and throws then if the dictionary is missing.
std::string load(const std::filesystem::path& dictionary = DICTIONARY);

/// For each character of a text, whether a phrase starts there: a line may break before it. The first character
/// and each one after a line end start one. A text is segmented once; the answer is kept.
const std::vector<bool>& starts(std::u32string_view text);

/// The game's own terms (names of things, places and tools): no line breaks inside one. Replaces the terms before.
void keepWhole(const std::vector<std::string>& terms);

}  // namespace rt::phrases
