/*
 * Looks a character up in two fixed lists that share no character, full-width and ASCII forms side
 * by side; one found in neither gets false from both functions.
 */
#include "platform/text/LineBreak.h"

#include <string_view>

namespace rt::linebreak {
namespace {

constexpr std::u32string_view LINE_ENDS =
    U"。、，．・：；！？）」』】〉》〕］｝〙〗’”ー～…‥ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷ"
    U"ㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"々ゝゞヽヾ･｡､）］｝.,:;!?)]}";
constexpr std::u32string_view LINE_STARTS = U"（「『【〈《〔［｛〘〖‘“｢([{";

}  // namespace

bool endsLine(char32_t code) {
    return LINE_ENDS.find(code) != std::u32string_view::npos;
}

bool opensLine(char32_t code) {
    return LINE_STARTS.find(code) != std::u32string_view::npos;
}

}  // namespace rt::linebreak
