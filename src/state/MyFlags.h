#pragma once

#include "state/FileObject.h"

/// The tutorial's progress and the gems. Both outlive a new game.
class MyFlags final : public FileObject {
public:
    /// The most money there can be.
    static constexpr double NUMBER_MAX = 99'999'999'999;

    MyFlags(GameRoot& root, StatusManager& statusManager);

    void _save(std::string_view reason) override;

    /// The finished steps; Tutorial names the bits.
    int tutorialFlg() const { return read("tutorialFlg"); }
    void setTutorialFlg(int bits) { write("tutorialFlg", bits); }
    /// Whether the player has learnt to buy, to appraise and to sell.
    bool isFirstDayTutorialDone() const;

    /// The tools whose memo was shown, Pro::BIT_MASK[tool] each. It is saved along with the next other change.
    int view_memo_flg() const { return read("tuto_memo_flg"); }
    void setViewMemoFlg(int bits) { so->data["tuto_memo_flg"] = bits; }

private:
    friend class StatusManager;

    void constructor(bool forceInitialize = false) override;
    int gem() const { return read("gem"); }
    void setGem(double value);
    void onFirstInventory();
    void checkInterAd();
};
