#pragma once

#include <string>
#include <vector>

/// One row of a master file, with the conversions of its cells. Columns count from 1.
class MasterRow {
public:
    /// Slot 0 of `cells` is no cell.
    explicit MasterRow(std::vector<std::string> cells) : cells_(std::move(cells)) {}

    bool has(int column) const { return column >= 1 && column < static_cast<int>(cells_.size()); }

    /// Empty for a missing cell.
    const std::string& text(int column) const;
    /// The text before its first "/", and the text after it.
    std::string name(int column) const;
    std::string afterName(int column) const;
    /// Cut toward zero; 0 for a cell that is missing or no number.
    int integer(int column) const;
    /// Not-a-number for a cell that is missing or no number.
    double real(int column) const;
    /// True for "True" and "TRUE" only.
    bool flag(int column) const;
    /// A fraction as a whole percentage, cut and not rounded: "0.29" gives 28.
    int percentage(int column) const;

private:
    std::vector<std::string> cells_;
};
