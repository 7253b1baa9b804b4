#pragma once

#include <string>
#include <string_view>
#include <vector>

class ChapterMission;
class MasterRow;

/// A treasure of the catalogue: one row of CatalogDataMaster.txt.
class ItemData {
public:
    /// The hints that a catalogue page has room for.
    static constexpr int HINT_SLOTS = 3;
    static constexpr int CATEGOLY_COLUMN = 9;

    /// The category of a category text of the file, or 0 for a text that names none.
    static int categolyNoOf(std::string_view text);

    explicit ItemData(const MasterRow& row);

    bool existHint(int n) const { return n <= hint_num; }
    void setPageNumbering(int number, int total);
    void markingIsChapterItem(const ChapterMission& chapter) { chapterData = &chapter; }

    int index;     ///< the catalogue number
    bool isNoUse;  ///< kept out of the shops, the catalogue and the lucky bag
    std::string trueName;
    std::string fakeName;  ///< the name that an imitation claims: the same
    std::string furigana;
    int unlock_chapter;
    double hyoukagaku;  ///< the appraised value of the genuine article
    double base_cost;
    int limit;  ///< genuine copies a day, over all shops
    int imageNo;
    std::string categoly;  ///< as the file spells it; Pro::CATEGOLY_NAME_ARR has the display name
    int categolyNo;
    std::string flavor;

    /// The true conditions, and the clues that stand for them until they are revealed. Both count from 1 and are
    /// padded with "" up to HINT_SLOTS.
    std::vector<std::string> hints;
    std::vector<std::string> subHints;
    int hint_num = 0;
    int signatureHintNo;  ///< the hint that comes with the signature's picture, or 0
    bool isExistSignature;

    const ChapterMission* chapterData = nullptr;  ///< the chapter whose target this is
    int numbering = 0;                            ///< its page in the category's book, from 1; 0 when not in use
    int page_num = 0;                             ///< the pages of that book

private:
    void readHints(const MasterRow& row);
};
