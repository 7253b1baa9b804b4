#pragma once

#include <array>

#include "state/FileObject.h"
#include "state/Pro.h"

/// The records that outlive retries and new games. A treasure's `index` is its catalogue number.
class MyArchives final : public FileObject {
public:
    MyArchives(GameRoot& root, StatusManager& statusManager);

    int getFoundTresureFlg(int index) const { return readElement("archives_find_flgs", index); }
    /// Dispatches FIND_NEW_TRESURE on the first find.
    void setFoundTresureFlg(int index, int flg);

    /// The revealed hints, as bits 1, 2 and 4: those that were bought, or all once the treasure is found.
    int getCatalogJoukenStatus(int index) const;
    /// Replaces the bits and dispatches UPDATE_HINT_FLGS.
    void setCatalogJoukenStatus(int index, int bits);

    /// The first treasure that is found and not yet announced, or 0.
    int checkFindNewTresure() const;
    void setNotifiedNewTresurePop(int index) { writeElement("archives_find_flgs_notify", index, 1); }
    /// The first special item whose tool or district is unlocked and not yet announced, or 0.
    int checkFindNewSPItem() const;
    void setNotifiedNewSPItemPop(int index) { writeElement("spitem_find_notify", index, 1); }
    /// Whether the player, having seen only the first ending, is still to be told of the other.
    bool checkNoticeAnotherEnd() const;

    /// The percentage found of each category, rounded.
    std::array<int, Pro::CATEGOLY_COUNT + 1> getCatalogCompletes() const;
    /// The percentage found of the whole catalogue, cut.
    int getCatalogCompletePercent() const;
    bool isAllCompletes() const;

    /// The best chapter ever cleared.
    int maxRecordChapter() const { return read("maxChapter"); }
    /// True when it was a new record.
    bool setClearChapterRecord(int record);

    int dougaCnt() const { return read("dougaCnt"); }
    void setDougaCnt(int count) { write("dougaCnt", count); }
    int dayCount() const { return read("dayCount"); }
    void setDayCount(int count) { write("dayCount", count); }
    int retryCnt() const { return read("retryCnt"); }
    void setRetryCnt(int count) { write("retryCnt", count); }
    /// The endings seen, Pro::BIT_MASK[ending] each.
    int ending_play_flg() const { return read("ending_play_flg"); }
    void setEndingPlayFlg(int bits) { write("ending_play_flg", bits); }
    int notice_another_end_pop_flg() const { return read("notice_another_flg"); }
    void setNoticeAnotherEndPopFlg(int flg) { write("notice_another_flg", flg); }
    /// 1 once the opening was played in any game.
    int op_flg() const { return read("op_flg"); }
    void setOpFlg(int flg) { write("op_flg", flg); }

private:
    struct Completion;

    void constructor(bool forceInitialize = false) override;
    /// Of one category, or of all for 0.
    Completion completion(int categoly) const;
};
