/*
 * Builds an object's record from a master row and resolves its touch word to a number and a sound.
 * The number is the word's position in one fixed table, so reordering that table changes the
 * numbers. The constructor stores only the treasure's number; registTresureLink() must run
 * afterwards to set the pointer.
 */
#include "state/ObjectData.h"

#include <algorithm>
#include <string_view>

#include "state/ItemData.h"
#include "state/MasterRow.h"
#include "state/OnomatopeSounds.h"

namespace {

// Components lie in pairs from here: a name in column 13 with its share in 14, the next name in
// 15.
constexpr int FIRST_COMPONENT_COLUMN = 13;

struct TouchWord {
    std::string_view word;
    const char* sound = "";
};

/// In the order of the words' pictures, from 1.
constexpr TouchWord TOUCH_WORDS[] = {
    {"コン", OnomatopeSounds::ONOMATOPE_KON},
    {"カン", OnomatopeSounds::ONOMATOPE_KAN},
    {"スン", OnomatopeSounds::ONOMATOPE_SUN},
    {"フワ"},
    {"ブニ", OnomatopeSounds::ONOMATOPE_BUNI},
    {"プチ"},
    {"カツ", OnomatopeSounds::ONOMATOPE_KATSU},
    {"ガサ", OnomatopeSounds::ONOMATOPE_GASA},
    {"サラ"},
    {"カラ"},
    {"キン", OnomatopeSounds::ONOMATOPE_KIN},
    {"スー"},
    {"ザラ"},
    {"ポス", OnomatopeSounds::ONOMATOPE_POSU},
    {"ゴト", OnomatopeSounds::ONOMATOPE_GOTO},
    {"コリ"},
    {"グニョ", OnomatopeSounds::ONOMATOPE_GUNYO},
    {"ボロ"},
    {"ヌク"},
    {"ツル"},
    {"ギシ"},
    {"ツヤ"},
    {"キラ", OnomatopeSounds::ONOMATOPE_KIRA},
    {"ゴン", OnomatopeSounds::ONOMATOPE_GON},
    {"フニ"},
    {"プニ"},
    {"カサ", OnomatopeSounds::ONOMATOPE_KASA},
    {"モチ"},
    {"ゴロ", OnomatopeSounds::ONOMATOPE_GORO},
    {"ヒヤ"},
    {"パリ", OnomatopeSounds::ONOMATOPE_PARI},
    {"コト"},
    {"ズル"},
    {"ガン", OnomatopeSounds::ONOMATOPE_GAN},
};

/// 0 for a word that the table does not hold.
int touchNoOf(std::string_view word) {
    const auto found = std::ranges::find(TOUCH_WORDS, word, &TouchWord::word);
    // The first entry, at offset 0, gives 1, which leaves 0 free to mean not found.
    return found == std::end(TOUCH_WORDS) ? 0 : static_cast<int>(found - TOUCH_WORDS) + 1;
}

}  // namespace

bool ObjectData::isTouchWord(std::string_view word) {
    return touchNoOf(word) > 0;
}

ObjectData::ObjectData(const MasterRow& row)
    : index(row.integer(1)), imageNo(index), tresureNo(row.integer(2)), no_use_flg(row.integer(3)) {
    // A row not in use keeps the member defaults: onomatope_no stays 0 and seibunList_ has no slot
    // at all.
    if (no_use_flg != 0) return;

    height = row.real(4);
    width = row.real(5);
    weight = row.real(6);
    isTresure = row.flag(7);
    trueName = row.name(NAME_COLUMN);
    lookTags = row.afterName(NAME_COLUMN);
    hyoukagaku = row.real(9);
    hyouka_str = row.text(10);
    reaction = row.text(11);
    // The parse refuses an unknown word; a record on its own takes the first.
    onomatope_no = std::max(touchNoOf(row.text(TOUCH_COLUMN)), 1);
    // Numbers count from 1 and the array from 0; the lower bound of 1 above keeps this index from
    // becoming -1.
    onomatope_se = TOUCH_WORDS[onomatope_no - 1].sound;

    // Slot 0 is a blank filler, so a row without components still ends with a list of size 1.
    seibunList_.resize(1);
    // Stops at the first missing name column, so pairs after a gap are not read.
    for (int column = FIRST_COMPONENT_COLUMN; row.has(column); column += 2) {
        seibunList_.push_back({row.text(column), row.percentage(column + 1)});
    }
}

void ObjectData::registTresureLink(const RecordTable<ItemData>& catalog) {
    // Only the pointer is kept, so the treasure's record must outlive its use here.
    tresure_ = catalog[tresureNo];
}
