#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/MasterRow.h"

class Pro;
class TextManager;

/// Fills Pro's tables from the master texts, and checks every number by which one row refers to another.
class MasterParser {
public:
    MasterParser(Pro& pro, const TextManager& texts) : pro_(pro), texts_(texts) {}

    /// Throws MasterDataError.
    void parse();

private:
    void parsePeople();
    void parseSpecialItems();
    void parseCatalog();
    void numberCatalogPages();
    void parseObjects();
    void parseShops();
    void parseOrders();
    void parseChapters();
    void parseJobs();
    void parseHintTemplates();
    void parseStoryTexts();

    /// Makes the file the one that errors name. Its first row is element 0.
    std::vector<MasterRow> readRows(const char* file, int minimumRows = 0);
    /// For the files whose column 1 repeats the row number.
    void forEachNumbered(const std::vector<MasterRow>& rows, const std::function<void(const MasterRow&)>& visit);
    void requireRange(const char* what, int number, int last) const;
    /// The cell is missing, or holds no `what` ("touch word") that the game knows.
    [[noreturn]] void failCell(const MasterRow& row, int column, const std::string& what) const;
    [[noreturn]] void fail(const std::string& problem) const;

    Pro& pro_;
    const TextManager& texts_;
    const char* file_ = "";
    int row_ = 0;
};
