/*
 * Keeps named key/value stores in memory and writes their differences to one shared database.
 * flush() only queues a store; writeWaiting() then compares the `data` of each queued store with
 * its dataLast_, writes the changed keys of all of them in one transaction, and updates dataLast_
 * after the commit. Both steps wait while a Batch lives. The registry owns the database and the
 * stores, so pointers from getLocal() hold until closeAll().
 */
#include "state/MySqlLite.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "state/GameRoot.h"
#include "state/OneSQL.h"
#include "state/StoreCodec.h"

namespace {

/// A store's name becomes part of its statements, so no other may pass.
bool isStoreName(const std::string& name) {
    const std::string prefix = GameRoot::appPrefix;
    for (const char* kind : {"", "system_", "ticker_", "flags_", "archives_", "daily_"}) {
        if (name == kind + prefix) return true;
    }
    return name == "daily_" + prefix + "_backup_c";
}

rt::SqlValue scalarCell(const StoreValue& value) {
    if (const auto* text = value.as<std::string>()) return *text;
    if (const auto* flag = value.as<bool>()) return *flag ? "true" : "false";
    // SQLite writes a real with 15 digits and ".0", so whole numbers go in as integers.
    constexpr double EXACT_LIMIT = 9007199254740992.0;
    const double number = value.toNumber();
    // Up to 2^53 whole doubles convert exactly, so 3.0 is stored as 3 and 2.5 as a real. The limit
    // also keeps infinities out of the cast.
    if (number == std::trunc(number) && std::abs(number) <= EXACT_LIMIT) return static_cast<std::int64_t>(number);
    return number;
}

std::vector<rt::SqlParameter> rowOf(const std::string& key, const StoreValue& value) {
    if (!value.isList()) return {{":key", key}, {":value", scalarCell(value)}, {":type", StoreCodec::SCALAR}};
    StoreCodec::Csv csv = StoreCodec::arrayTOcsv(value);
    return {{":key", key}, {":value", std::move(csv.text)}, {":type", std::move(csv.type)}};
}

}  // namespace

struct MySqlLite::Registry {
    std::unique_ptr<OneSQL> database;
    std::map<std::string, std::unique_ptr<MySqlLite>> instance_all;
    // The number of living Batch objects; the stores in `waiting` are written when it is 0.
    int batches = 0;
    std::vector<MySqlLite*> waiting;
};

MySqlLite::Registry& MySqlLite::registry() {
    static Registry registry;
    return registry;
}

MySqlLite* MySqlLite::getLocal(const std::string& name) {
    Registry& all = registry();
    // Later calls return the same object, so all holders of a name share its `data`.
    if (const auto found = all.instance_all.find(name); found != all.instance_all.end()) return found->second.get();
    if (!isStoreName(name)) throw std::invalid_argument("not one of the game's stores: " + name);

    if (!all.database) all.database = std::make_unique<OneSQL>(name);
    // Uses new because the constructor is private and out of reach for std::make_unique.
    std::unique_ptr<MySqlLite> store(new MySqlLite(name, *all.database));
    return all.instance_all.emplace(name, std::move(store)).first->second.get();
}

MySqlLite* MySqlLite::getInstance() {
    const auto& stores = registry().instance_all;
    // The map is sorted, so this is the open store whose name comes first, not the one opened
    // first.
    return stores.empty() ? nullptr : stores.begin()->second.get();
}

void MySqlLite::closeAll() {
    // Unsaved changes are lost and earlier store pointers dangle. No Batch may live across this
    // call, since the count restarts at 0 and its destructor would take it to -1.
    registry() = Registry();
}

MySqlLite::MySqlLite(const std::string& name, OneSQL& database) : database_(database), table_("etc_data_" + name) {
    load();
}

void MySqlLite::load() {
    // A table is made by the first commit that writes into it (OneSQL::flush), so that a first launch cut short
    // leaves no store without the others.
    if (!database_.hasTable(table_)) return;
    for (const rt::SqlRow& row :
         database_.execute_in(OneSQL::Connection::Read, "select key, value, type from " + table_)) {
        const std::string key = row[0].value_or("");
        const auto value = row[1] ? StoreCodec::decode(*row[1], row[2].value_or("")) : std::nullopt;
        // A row that holds nothing readable stays as it is until its key is given a value.
        dataLast_[key] = value.value_or(nullptr);
        // An unreadable row gets an entry in dataLast_ but none in `data`: changedKeys() passes
        // over it, and a value given later updates the row instead of inserting a second one.
        if (value) data[key] = *value;
    }
}

MySqlLite::Batch::Batch() {
    ++registry().batches;
}

MySqlLite::Batch::~Batch() {
    // With nested batches only the outermost one writes.
    if (--registry().batches == 0) writeWaiting();
}

void MySqlLite::flush() {
    Registry& all = registry();
    // A store is queued once, however often it is flushed before the write.
    if (std::ranges::count(all.waiting, this) == 0) all.waiting.push_back(this);
    if (all.batches == 0) writeWaiting();
}

void MySqlLite::writeWaiting() {
    std::vector<std::pair<MySqlLite*, std::string>> changes;
    // Empties the queue while taking it over, so the next flush starts a new one.
    for (MySqlLite* store : std::exchange(registry().waiting, {})) {
        for (std::string& key : store->changedKeys()) changes.emplace_back(store, std::move(key));
    }
    if (changes.empty()) return;

    std::vector<std::string> tables;
    for (const auto& change : changes) tables.push_back(change.first->table_);
    const bool committed = registry().database->flush(tables, [&changes](rt::Database& connection) {
        for (const auto& [store, key] : changes) store->write(connection, key);
    });
    // After a failed commit dataLast_ still describes the old rows, so the same keys count as
    // changed at the store's next flush.
    if (!committed) return;
    for (const auto& [store, key] : changes) store->remember(key);
}

std::vector<std::string> MySqlLite::changedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : data.entries) {
        // A key that holds null is listed regardless of its last value, because its row has to be
        // deleted.
        if (!value.hasValue() || StoreCodec::hasChanged(dataLast_.get(key), value)) keys.push_back(key);
    }
    return keys;
}

// Chooses the statement from two facts: null means DELETE, a key known to dataLast_ means UPDATE,
// and any other means INSERT. An entry in dataLast_ without a row would make the UPDATE change
// nothing, so the two must stay in step.
void MySqlLite::write(rt::Database& connection, const std::string& key) const {
    const StoreValue& value = data.get(key);
    if (!value.hasValue()) {
        connection.execute("DELETE FROM " + table_ + " WHERE key = :key", {{":key", key}});
    } else if (dataLast_.entries.contains(key)) {
        connection.execute("UPDATE " + table_ + " SET value = :value, type = :type WHERE key = :key",
                           rowOf(key, value));
    } else {
        connection.execute("INSERT INTO " + table_ + " (key,value,type) VALUES (:key,:value,:type)", rowOf(key, value));
    }
}

void MySqlLite::remember(const std::string& key) {
    if (data.has(key)) {
        dataLast_[key] = data.get(key);
    } else {
        // The row is gone, so both entries go too; a later value for this key is then inserted as
        // new.
        dataLast_.entries.erase(key);
        data.entries.erase(key);
    }
}

void MySqlLite::report(const std::string& message) {
    std::cerr << "zarmenia: " << message << '\n';
}

void MySqlLite::backupEXE() {
    database_.backupEXE();
}
