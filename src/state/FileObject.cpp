#include "state/FileObject.h"

#include "shell/Main.h"

FileObject::FileObject(Main& main, StatusManager& observer, const std::string& storeKind)
    : main(main), observer(observer), so(MySqlLite::getLocal(storeKind + Main::appPrefix)) {}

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
    if (so->data.getNumber(key) != value) isStatusHenka = true;
    isDeactiveSaved = true;
    so->data[key] = value;
}
