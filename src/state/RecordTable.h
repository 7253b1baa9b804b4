#pragma once

#include <deque>
#include <utility>

/// The records of one master file by row number, from 1. A record never moves, so pointers to it stay valid.
/// A range-for visits the records in row order.
template <class Record>
class RecordTable {
public:
    /// Null for 0 and for every other number that names no row.
    const Record* operator[](int row) const { return has(row) ? &records_[row - 1] : nullptr; }
    Record* operator[](int row) { return has(row) ? &records_[row - 1] : nullptr; }

    bool has(int row) const { return row >= 1 && row <= rowCount(); }
    int rowCount() const { return static_cast<int>(records_.size()); }

    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }

    /// Makes the record of the next row.
    template <class... Args>
    Record& add(Args&&... args) {
        return records_.emplace_back(std::forward<Args>(args)...);
    }

private:
    std::deque<Record> records_;
};
