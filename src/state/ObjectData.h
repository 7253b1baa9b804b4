#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/RecordTable.h"

class ItemData;
class MasterRow;

/// What an item really is, the genuine article of a treasure or one of its fakes: one row of ObjectDataMaster.txt.
class ObjectData {
public:
    struct Seibun {
        std::string seibun;  ///< the component's name
        int per = 0;         ///< its share in percent
    };

    static constexpr int NAME_COLUMN = 8;
    static constexpr int TOUCH_COLUMN = 12;

    /// Whether the table of touch words holds the word.
    static bool isTouchWord(std::string_view word);

    /// Of a row that is not in use only the numbers and the flag are read.
    explicit ObjectData(const MasterRow& row);

    void registTresureLink(const RecordTable<ItemData>& catalog);
    /// The treasure that this object is, or imitates.
    const ItemData* getTresureLink() const { return tresure_; }
    /// The components, from slot 1.
    const std::vector<Seibun>& getSeibunList() const { return seibunList_; }

    int index;
    int imageNo;
    int tresureNo;
    int no_use_flg;
    double height = 0;       ///< cm
    double width = 0;        ///< cm
    double weight = 0;       ///< kg
    bool isTresure = false;  ///< genuine
    std::string trueName;
    std::string lookTags;   ///< what follows the "/" of the name, for painting its pictures (docs/content.md)
    double hyoukagaku = 0;  ///< its own value, at which a fake is appraised
    std::string hyouka_str;
    std::string reaction;
    int onomatope_no = 0;
    std::string onomatope_se;  ///< a sound id, or empty for a silent touch

private:
    const ItemData* tresure_ = nullptr;
    std::vector<Seibun> seibunList_;
};
