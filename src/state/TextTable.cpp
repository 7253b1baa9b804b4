/*
 * Reads a whole text file through the master tokeniser and keeps its rows from index 1 on, since
 * row 0 holds no data.
 */
#include "state/TextTable.h"

#include "state/MasterDataError.h"
#include "state/MasterText.h"
#include "state/TextLoader.h"

TextTable::TextTable(const std::string& fileName) : fileName_(fileName) {
    MasterText::Table table = MasterText::tokenise(TextLoader(fileName).getText());
    for (std::size_t row = 1; row < table.size(); ++row) rows_.emplace_back(std::move(table[row]));
    if (rows_.empty()) throw MasterDataError(fileName, 1, "the file is missing or empty");
}
