#pragma once

#include <filesystem>
#include <string>

#include "state/ItemInventory.h"

/// The save file as another program finds it, read on a connection of its own.
class SavedFile {
public:
    explicit SavedFile(std::filesystem::path dataDir) : file_(std::move(dataDir) / "tavrinDB.db") {}

    /// A value of a store, as written in the file; "" when it has none.
    std::string value(const std::string& store, const std::string& key) const;
    /// A number of a store; NaN when it has none.
    double number(const std::string& store, const std::string& key) const;
    /// The element of a list saved one element a line; "" past its end.
    std::string element(const std::string& store, const std::string& key, std::size_t index) const;

    /// The bag as the file holds it and as it is in the game: for each item its object and whether it was
    /// appraised, as in "12 appraised 7 ".
    std::string bag() const;
    static std::string bagOf(const ItemInventory& bag);

private:
    std::filesystem::path file_;
};
