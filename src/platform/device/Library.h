#pragma once

#include <stdexcept>
#include <string>

namespace rt {

/// A shared library opened when it is first needed rather than when the program starts: the linker's loading of a
/// library and all it depends on is the better part of a start, and the first frames need neither the sound mixer
/// nor the HTTP client. It stays open until the program ends.
class Library {
public:
    /// Throws std::runtime_error naming the library when it is missing.
    explicit Library(const char* fileName);

    /// The named function, whose type `function` has; throws std::runtime_error when the library lacks it.
    template <class Function>
    void find(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(address(name));
    }

private:
    void* address(const char* name) const;

    std::string fileName_;
    void* handle_;
};

}  // namespace rt
