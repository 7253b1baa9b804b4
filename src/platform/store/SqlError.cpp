/*
 * Makes errors from SQLite's result codes and sorts out those of the disk.
 */
#include "platform/store/SqlError.h"

#include <sqlite3.h>

namespace rt {

std::string SqlError::message() const {
    return sqlite3_errstr(code_);
}

bool SqlError::isDiskError() const {
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, gives 10, SQLITE_IOERR.
    const int primary = code_ & 0xFF;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

SqlError SqlError::lastOf(sqlite3* connection) {
    return {sqlite3_extended_errcode(connection), sqlite3_errmsg(connection)};
}

}  // namespace rt
