#pragma once

#include <stdexcept>
#include <string>

/// The master files do not fit together. The message names the file and the row.
class MasterDataError : public std::runtime_error {
public:
    MasterDataError(const std::string& file, int row, const std::string& problem)
        : std::runtime_error(file + ", row " + std::to_string(row) + ": " + problem) {}
};
