/*
 * Prepares an SQL text once and runs it as often as wanted. execute() binds the parameters by
 * name, steps through the result and copies each row out as texts, so the rows stay valid after
 * the reset at its end. A failing call of SQLite becomes an SqlError.
 */
#include "platform/store/Statement.h"

#include <sqlite3.h>

namespace rt {

Statement::Statement(sqlite3* connection, const std::string& sql)
    : connection_(connection), handle_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK) {
        throw SqlError::lastOf(connection);
    }
    handle_.reset(prepared);
}

std::vector<SqlRow> Statement::execute(const std::vector<SqlParameter>& parameters) {
    // A statement that is not reset keeps its lock on the file.
    const Handle resetAtEnd(handle_.get(), sqlite3_reset);
    // Bindings survive a reset. Cleared, a parameter that is left out this time is NULL rather
    // than its last value.
    sqlite3_clear_bindings(handle_.get());
    for (const SqlParameter& parameter : parameters) bind(parameter);

    std::vector<SqlRow> rows;
    int result;
    while ((result = sqlite3_step(handle_.get())) == SQLITE_ROW) rows.push_back(currentRow());
    // The error is read before resetAtEnd runs, so it is that of the failed step.
    if (result != SQLITE_DONE) throw SqlError::lastOf(connection_);
    return rows;
}

void Statement::bind(const SqlParameter& parameter) {
    sqlite3_stmt* statement = handle_.get();
    // An unknown name gives index 0, which the bind calls refuse, so a misspelt parameter throws
    // below.
    const int index = sqlite3_bind_parameter_index(statement, parameter.name);
    int result;
    if (const auto* text = std::get_if<std::string>(&parameter.value)) {
        // SQLITE_TRANSIENT has SQLite copy the text, which therefore need not outlive this call.
        result = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* real = std::get_if<double>(&parameter.value)) {
        result = sqlite3_bind_double(statement, index, *real);
    } else {
        result = sqlite3_bind_int64(statement, index, std::get<std::int64_t>(parameter.value));
    }
    if (result != SQLITE_OK) throw SqlError(result, std::string("cannot bind ") + parameter.name);
}

SqlRow Statement::currentRow() const {
    SqlRow row(sqlite3_column_count(handle_.get()));
    for (int column = 0; column < std::ssize(row); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
        // The length is asked for after the text, as fetching the text may convert the cell and
        // change its size.
        if (text) row[column].emplace(text, sqlite3_column_bytes(handle_.get(), column));
    }
    return row;
}

}  // namespace rt
