#include "platform/store/Database.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/store/Files.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

/// How long to wait for another process that has the file locked.
constexpr int BUSY_TIMEOUT_MS = 1000;

/// SQLite may read a relative name that starts with "file:" as a URI.
std::string plainName(const fs::path& file) {
    return (file.is_absolute() ? file : "." / file).string();
}

/// The files beside a database that SQLite reads into it.
constexpr const char* LOGS[] = {"-wal", "-shm", "-journal"};

fs::path sideFile(fs::path file, const char* ending) {
    return file += ending;
}

}  // namespace

Database::Database(const fs::path& file, Access access)
    : connection_(nullptr, sqlite3_close), writes_(access == Access::ReadWrite) {
    const bool writes = writes_;
    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2(plainName(file).c_str(), &opened,
                        writes ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY, nullptr);
    connection_.reset(opened);
    if (result != SQLITE_OK) throw SqlError::lastOf(opened);
    if (writes && sqlite3_db_readonly(opened, "main")) throw SqlError(SQLITE_READONLY, "the file is write-protected");
    sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);

    if (writes) {
        execute("PRAGMA journal_mode = WAL");
        execute("PRAGMA synchronous = NORMAL");
    }
    // Last, because the log cannot be checkpointed until something has been read through it.
    checkIntegrity();
}

/// Opening alone reads nothing, so damage would otherwise show only in the middle of a game.
void Database::checkIntegrity() {
    const std::string verdict = execute("PRAGMA integrity_check(1)").at(0).at(0).value_or("");
    if (verdict != "ok") throw SqlError(SQLITE_CORRUPT, verdict);
}

std::vector<SqlRow> Database::execute(const std::string& sql, const std::vector<SqlParameter>& parameters) {
    if (writes_ && beforeWriteStatement) beforeWriteStatement(sql);
    return statements_.try_emplace(sql, connection_.get(), sql).first->second.execute(parameters);
}

void Database::transaction(const std::function<void()>& body) {
    execute("BEGIN IMMEDIATE");
    try {
        body();
        execute("COMMIT");
    } catch (...) {
        // This fails harmlessly after an error that has rolled the transaction back already.
        sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::checkpoint() {
    execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

bool Database::hasTable(const std::string& name) {
    return !execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name", {{":name", name}}).empty();
}

void Database::copyTo(const fs::path& target) {
    // With its log emptied the file is not written again until it changes, so it never looks newer than its copy.
    checkpoint();
    // SQLite has to do the copying: closing another handle on the file would drop this process's locks on it.
    files::replace(target, [this](const fs::path& draft) {
        execute("VACUUM INTO :file", {{":file", plainName(draft)}});
    });
}

std::optional<std::int64_t> Database::lastWriteMs(const fs::path& file) {
    const auto written = files::modifiedMs(file);
    const fs::path log = sideFile(file, "-wal");
    return written && !files::isEmpty(log) ? std::max(written, files::modifiedMs(log)) : written;
}

void Database::restore(const fs::path& copy, const fs::path& file) {
    for (const char* ending : LOGS) {
        const fs::path log = sideFile(file, ending);
        std::error_code error;
        if (fs::symlink_status(log, error).type() != fs::file_type::not_found) {
            throw fs::filesystem_error("the log of the file it replaces is still there", log,
                                       std::make_error_code(std::errc::file_exists));
        }
    }
    files::replace(file, [&](const fs::path& draft) { fs::copy_file(copy, draft); });
}

}  // namespace rt
