/*
 * Opens a shared library with its undefined symbols resolved at once, so an unresolved one fails
 * in the constructor, and looks up addresses by name.
 */
#include "platform/device/Library.h"

#include <dlfcn.h>

namespace rt {

Library::Library(const char* fileName) : fileName_(fileName), handle_(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(fileName_ + " cannot be loaded: " + dlerror());
}

void* Library::address(const char* name) const {
    void* found = dlsym(handle_, name);
    if (!found) throw std::runtime_error(fileName_ + " has no " + name);
    return found;
}

}  // namespace rt
