#pragma once

namespace rt {

/// The rules of Japanese line breaking that the game keeps wherever it lays out text.
namespace linebreak {

/// Closing brackets, punctuation, small kana and the long vowel mark: they belong to the end of the line before, so
/// a line never starts with one.
bool endsLine(char32_t code);
/// Opening brackets: they belong to the start of the line after, so a line never ends with one.
bool opensLine(char32_t code);

}  // namespace linebreak
}  // namespace rt
