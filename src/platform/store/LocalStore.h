#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rt {

/// A few lists of texts under a name of their own in the storage folder, apart from the save files.
class LocalStore {
public:
    /// Reads the store; one that is missing or damaged starts empty. The name may hold ASCII letters, digits and "_";
    /// any other throws std::invalid_argument.
    explicit LocalStore(const std::string& name);

    /// Writes `data`. False when that failed, which leaves the last file as it was.
    bool flush() const;

    std::map<std::string, std::vector<std::string>> data;

private:
    std::filesystem::path file_;
};

}  // namespace rt
