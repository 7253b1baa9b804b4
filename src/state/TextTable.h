#pragma once

#include <string>
#include <vector>

#include "state/MasterRow.h"

/// A content file of textfile/ that the master parse leaves alone, such as the endings' scripts. It is read whole when
/// the table is made, in the master files' format: rows of tab-separated cells up to the first empty line, each row
/// up to its first empty cell.
class TextTable {
public:
    /// Throws MasterDataError when the file is missing or empty.
    explicit TextTable(const std::string& fileName);

    const std::string& fileName() const { return fileName_; }
    /// The first element is row 1.
    const std::vector<MasterRow>& rows() const { return rows_; }

private:
    std::string fileName_;
    std::vector<MasterRow> rows_;
};
