#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/SqlError.h"

struct sqlite3_stmt;

namespace rt {

using SqlValue = std::variant<std::int64_t, double, std::string>;

struct SqlParameter {
    const char* name;  ///< as the statement spells it: ":key"
    SqlValue value;
};

/// The cells of a result row as texts; NULL is nothing.
using SqlRow = std::vector<std::optional<std::string>>;

/// A prepared statement. It must not outlive its connection.
class Statement {
public:
    /// Throws SqlError.
    Statement(sqlite3* connection, const std::string& sql);

    /// Runs the statement to its end and returns its rows. Throws SqlError, and can be run again afterwards.
    std::vector<SqlRow> execute(const std::vector<SqlParameter>& parameters = {});

private:
    using Handle = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    void bind(const SqlParameter& parameter);
    SqlRow currentRow() const;

    sqlite3* connection_;
    Handle handle_;
};

}  // namespace rt
