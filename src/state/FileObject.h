#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Object.h"
#include "state/MySqlLite.h"

class GameRoot;
class StatusManager;

/// A part of the game state that lives in one store, and knows whether that store needs flushing.
class FileObject : public rt::Object {
public:
    /// Flushes the store. The reason is for the reader of the calling code.
    virtual void _save(std::string_view reason);
    void _deactiveSave(std::string_view reason) { _save(reason); }

    bool isStatusHenka = false;    ///< changed since the last flush: the next save point writes it
    bool isDeactiveSaved = false;  ///< changed since the last suspend: the next suspend writes it

protected:
    /// Opens the store named `storeKind` + the app prefix.
    FileObject(GameRoot& root, StatusManager& statusManager, const std::string& storeKind);

    /// Writes the first-run defaults.
    virtual void constructor(bool /*forceInitialize*/ = false) {}

    int read(std::string_view key) const { return so->data.getInt(key); }
    int readElement(std::string_view key, int index) const { return so->data.get(key).at(index).toInt(); }
    /// Both store the value and set both marks.
    void write(std::string_view key, StoreValue value);
    void writeElement(std::string_view key, int index, int value);
    /// Stores the value, and calls for a save point only if it differs from the present one.
    void writeAmount(std::string_view key, double value);
    void markChanged() { isStatusHenka = isDeactiveSaved = true; }

    /// The range of a saved number. Counters stop well short of the integer limit, so that counting on never wraps.
    struct Range {
        const char* key;
        double min;
        double max;
    };
    static constexpr double COUNTER_MAX = 99'999'999;
    /// Brings each saved number that lies outside its range, or is no number, back into it, with a report. A key that
    /// is not saved is left alone.
    void holdToRanges(std::initializer_list<Range> ranges);

    GameRoot& main;
    StatusManager& observer;
    MySqlLite* const so;
};
