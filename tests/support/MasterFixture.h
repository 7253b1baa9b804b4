#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

/// Builds a small set of master files. It starts with three townspeople in each district (person 1 at place 1 of
/// district 1), one job, the special items, 15 shops that sell category 1, and 31 chapters of three days whose fund
/// is 100 × their number and that have no target. Add at least one treasure.
class MasterFixture {
public:
    struct Treasure {
        int categoly = 1;
        int unlock = 1;
        double value = 100;
        double cost = 50;
        int limit = 99;
        int fakes = 2;  ///< each is worth 3
        bool inUse = true;
        std::string hints = "本物の条件/手がかり";  ///< cells, joined by tabs
    };

    MasterFixture();

    /// Adds the catalogue row, the genuine object and then its fakes. Returns the catalogue number.
    int addTreasure(const Treasure& treasure);
    void addTreasures(int count, const Treasure& treasure);
    /// Returns the order number.
    int addOrder(int wantObject, double reward = 500, int firstChapter = 1);
    void setTarget(int chapter, int treasure, int area = 1, int shop = 1);
    /// The fractions of categories 1, 2, …, joined by tabs.
    void setShopWeights(int area, int shop, const std::string& weights);

    /// A category without a treasure gets an unused one at the end of the catalogue.
    void writeTo(const std::filesystem::path& folder, const std::string& lineEnd = "\n") const;

    /// The lines of each file, by its name.
    std::map<std::string, std::vector<std::string>> files;

private:
    int nextRow(const std::string& file) { return static_cast<int>(files[file].size()) + 1; }

    std::vector<int> categolies_;
};
