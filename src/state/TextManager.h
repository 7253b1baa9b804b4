#pragma once

#include <map>
#include <string>

#include "state/TextLoader.h"

class GameRoot;

/// Holds the master texts from start-up until they are parsed.
class TextManager {
public:
    explicit TextManager(GameRoot& root) : main(root) {}

    /// Loads the file, in place of an earlier one of that name.
    void addFile(const std::string& fileName);
    /// Throws std::out_of_range for a name that was never added.
    const std::string& getLoadText(const std::string& fileName) const { return loaders_.at(fileName).getText(); }
    void clearAllText();

    GameRoot& main;

private:
    std::map<std::string, TextLoader> loaders_;
};
