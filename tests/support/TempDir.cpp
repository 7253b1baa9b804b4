/*
 * Makes a folder of its own in the system's temporary directory and ties its life to the object.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "zarmenia-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern is the real path only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // Failure goes into the code, since an exception leaving a destructor would end the program.
    std::error_code ignored;
    remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::filesystem::path& relative, std::string_view content) const {
    std::filesystem::path file = path_ / relative;
    create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
}
