/*
 * Turns the raw text of a master file into rows of cells in two passes. normalise() leaves CR as
 * the only line end, and tokenise() relies on that when it cuts at CR before cutting each line
 * into cells.
 */
#include "state/MasterText.h"

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view BLANKS = " \r\n";
    // For a text of blanks only, npos + 1 wraps to 0 and the result is empty.
    text = text.substr(0, text.find_last_not_of(BLANKS) + 1);
    return text.empty() ? text : text.substr(text.find_first_not_of(BLANKS));
}

/// An empty slot 0, then the pieces before the first empty one.
std::vector<std::string> leadingPieces(std::string_view text, char separator) {
    std::vector<std::string> pieces(1);
    // With a comma as separator, "a,,b" gives slot 0 and "a"; the "b" is dropped.
    while (!text.empty() && text.front() != separator) {
        const auto end = text.find(separator);
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    return pieces;
}

}  // namespace

std::string MasterText::normalise(std::string_view text) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());

    std::string result;
    char previous = 0;
    for (const char c : trimmed(text)) {
        // The LF of a CR LF pair is skipped and a lone LF becomes CR: "a\r\nb\nc" gives "a\rb\rc".
        if (c != '\n' || previous != '\r') result += c == '\n' ? '\r' : c;
        previous = c;
    }
    return result;
}

MasterText::Table MasterText::tokenise(std::string_view text, char separator) {
    const std::vector<std::string> lines = leadingPieces(trimmed(text), '\r');
    Table table(lines.size());
    for (std::size_t row = 1; row < lines.size(); ++row) table[row] = leadingPieces(trimmed(lines[row]), separator);
    return table;
}
