#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The format of the master files: lines of tab-separated cells, without header, quoting or escapes.
class MasterText {
public:
    MasterText() = delete;

    /// Rows and cells count from 1; slot 0 of the table and of every row stays empty.
    using Table = std::vector<std::vector<std::string>>;

    /// Drops a byte-order mark, turns every line end into CR and trims the text.
    static std::string normalise(std::string_view text);
    /// Splits a normalised text. The table ends at the first empty line, and a row at its first empty cell.
    static Table tokenise(std::string_view text, char separator = '\t');
};
