#pragma once

#include <filesystem>
#include <functional>
#include <map>

#include "platform/store/Statement.h"

namespace rt {

/// A synchronous connection to an SQLite file. Every failure throws SqlError.
///
/// Writes go through a write-ahead log, so a commit does not wait for the disk. A killed process loses nothing that
/// was committed; a power cut may lose the last commits, but leaves the file whole.
class Database {
public:
    enum class Access { ReadOnly, ReadWrite };

    /// For writing, a missing file is created. A file that is damaged anywhere fails to open.
    Database(const std::filesystem::path& file, Access access);

    /// Runs one statement. It is prepared on first use and kept, so values belong in the parameters.
    std::vector<SqlRow> execute(const std::string& sql, const std::vector<SqlParameter>& parameters = {});
    /// Commits all that `body` executes, or, if anything throws, none of it.
    void transaction(const std::function<void()>& body);
    /// Folds the log into the file, so that the file alone holds every commit and a lost or spoilt log loses
    /// nothing. Readers that are still reading keep the log from being folded in whole.
    void checkpoint();
    /// Whether the file has a table of that name.
    bool hasTable(const std::string& name);

    /// Called before each statement of a connection that writes, with its text: tests stop the process there.
    static inline std::function<void(const std::string& sql)> beforeWriteStatement;

    /// Writes the whole database as one self-contained file, which takes the place of `target` only when it is
    /// complete. Also throws std::filesystem::filesystem_error.
    void copyTo(const std::filesystem::path& target);

    /// When a database was last written, in wall-clock milliseconds; nothing when the file is missing.
    static std::optional<std::int64_t> lastWriteMs(const std::filesystem::path& file);
    /// Puts a copy that copyTo() made in the place of a database to which no connection is open, and whose logs
    /// were moved away: they would be played into the copy. Throws std::filesystem::filesystem_error, also while a
    /// log is still there.
    static void restore(const std::filesystem::path& copy, const std::filesystem::path& file);

private:
    void checkIntegrity();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
    bool writes_;
    std::map<std::string, Statement> statements_;
};

}  // namespace rt
