#pragma once

#include <string>
#include <vector>

#include "state/StoreData.h"

namespace rt {
class Database;
}

class OneSQL;

/// A named key/value store: one table of the save file. Its owner changes `data` freely, and nothing reaches the
/// disk before flush(). Once the storage error panel shows, a store works in memory only.
class MySqlLite {
public:
    /// While one lives, flushes wait; at its end they are written in one transaction, all or none.
    class Batch {
    public:
        Batch();
        Batch(const Batch&) = delete;
        ~Batch();
    };

    /// The store of that name, opened on first use. The first store of a run gives the database files their names.
    /// Throws std::invalid_argument for a name that is not one of the game's own.
    static MySqlLite* getLocal(const std::string& name);
    /// Any open store, or null.
    static MySqlLite* getInstance();
    /// Closes the files without saving and ends every store; the next getLocal starts as a new run does.
    static void closeAll();

    /// Tells the maintainer, on standard error, of a saved value that was dropped or mended, or of a backup that
    /// could not be written. The game plays on.
    static void report(const std::string& message);

    /// Writes the keys that have changed, and deletes the rows of those that hold null.
    void flush();
    /// Copies the save file to its backup if any store has written since the last copy.
    void backupEXE();

    StoreData data;

private:
    struct Registry;

    MySqlLite(const std::string& name, OneSQL& database);

    static Registry& registry();
    static void writeWaiting();
    void load();
    std::vector<std::string> changedKeys() const;
    void write(rt::Database& connection, const std::string& key) const;
    void remember(const std::string& key);

    OneSQL& database_;
    std::string table_;
    StoreData dataLast_;  ///< has an entry for exactly the rows of the table
};
