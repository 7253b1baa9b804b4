/*
 * Holds lists of texts in memory and mirrors them in one JSON file: the constructor fills `data`,
 * callers change it directly, and nothing reaches the disk before flush().
 */
#include "platform/store/LocalStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/store/Files.h"

namespace rt {
namespace {

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

LocalStore::LocalStore(const std::string& name) : file_(runtime().settings().dataDir / (name + ".store.json")) {
    // all_of() holds for an empty name, hence the separate test.
    if (name.empty() || !std::ranges::all_of(name, isNameCharacter)) {
        throw std::invalid_argument("not a name for a local store: " + name);
    }
    try {
        nlohmann::json::parse(files::readText(file_).value_or("{}")).get_to(data);
    } catch (const nlohmann::json::exception&) {
        // Valid JSON of another shape, such as a bare number, ends up here as well.
        data.clear();
    }
}

bool LocalStore::flush() const {
    try {
        // The texts may come from a server, so they need not be UTF-8.
        files::writeText(file_, nlohmann::json(data).dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

}  // namespace rt
