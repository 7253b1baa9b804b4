/*
 * Changes one store's values, marks what still has to be saved and brings saved numbers back into
 * range. write() and writeElement() set both marks, while writeAmount() asks for a save point only
 * on a real difference. _save() flushes the store and clears isStatusHenka, but leaves
 * isDeactiveSaved as it is.
 */
#include "state/FileObject.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "state/GameRoot.h"

namespace {

// Quotes a text that is no finite number, so that a report shows abc in quotes but 12 without. The
// 17 digits keep two close doubles apart.
std::string describe(const StoreValue& value) {
    const auto* text = value.as<std::string>();
    if (text && !std::isfinite(value.toNumber())) return '"' + *text + '"';
    if (text) return *text;
    std::ostringstream out;
    out.precision(17);
    out << value.toNumber();
    return out.str();
}

}  // namespace

FileObject::FileObject(GameRoot& root, StatusManager& statusManager, const std::string& storeKind)
    : main(root), observer(statusManager), so(MySqlLite::getLocal(storeKind + GameRoot::appPrefix)) {}

void FileObject::_save(std::string_view /*reason*/) {
    so->flush();
    isStatusHenka = false;
}

void FileObject::write(std::string_view key, StoreValue value) {
    so->data[key] = std::move(value);
    markChanged();
}

void FileObject::writeElement(std::string_view key, int index, int value) {
    so->data.setElement(key, index, value);
    markChanged();
}

void FileObject::writeAmount(std::string_view key, double value) {
    // The comparison must come before the value is stored, or it would find no difference.
    if (so->data.getNumber(key) != value) isStatusHenka = true;
    isDeactiveSaved = true;
    so->data[key] = value;
}

void FileObject::holdToRanges(std::initializer_list<Range> ranges) {
    for (const auto& [key, min, max] : ranges) {
        const StoreValue& saved = so->data.get(key);
        if (!saved.hasValue() || saved.isList()) continue;
        const double number = saved.toNumber();
        // NaN and both infinities become the minimum, even plus infinity. NaN equals nothing, so
        // it also gets past the next test and is replaced.
        const double held = std::isfinite(number) ? std::clamp(number, min, max) : min;
        if (held == number) continue;
        MySqlLite::report(std::string("the saved ") + key + " " + describe(saved) + " is out of range and becomes " +
                          describe(held));
        write(key, held);
    }
}
