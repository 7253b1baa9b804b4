#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/MasterRow.h"

/// A content file of textfile/ beside the ten master files: the texts of the screens that the masters do not hold
/// (tips, the lines of a movie). It is read whole when the table is made, in the master files' format: rows of
/// tab-separated cells up to the first empty line, each row up to its first empty cell.
class TextTable {
public:
    /// Throws MasterDataError when the file is missing or empty.
    explicit TextTable(const std::string& fileName);

    const std::string& fileName() const { return fileName_; }
    /// The first element is row 1.
    const std::vector<MasterRow>& rows() const { return rows_; }
    /// Column 2 of the row whose column 1 is the key. Throws MasterDataError naming the file and the key.
    const std::string& text(std::string_view key) const;

private:
    std::string fileName_;
    std::vector<MasterRow> rows_;
};
