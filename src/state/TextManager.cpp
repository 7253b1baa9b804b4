/*
 * Keeps one loader per file name; clearing empties texts but keeps names.
 */
#include "state/TextManager.h"

void TextManager::addFile(const std::string& fileName) {
    loaders_.insert_or_assign(fileName, TextLoader(fileName));
}

void TextManager::clearAllText() {
    for (auto& [name, loader] : loaders_) loader.clearText();
}
