#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace rt {

/// A database call has failed. what() describes the failure in full.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& details) : std::runtime_error(details), code_(code) {}
    static SqlError lastOf(sqlite3* connection);

    /// SQLite's extended result code, and its short text.
    int code() const { return code_; }
    std::string message() const;
    /// The disk is full or could not be read or written.
    bool isDiskError() const;

private:
    int code_;
};

}  // namespace rt
