#pragma once

#include <memory>
#include <vector>

#include "shell/Base_pop.h"

class ExtendBasicScene;
class LinkedTextFieldIcon;
class MyScroll;
class OBJECT_ITEM;
class PickupRowMC;

/// The office's pick list: the bag's unappraised items to appraise, or all of its items to sell with the running
/// total of the picked ones. It books nothing; the office reads the pick when the player is done.
class Pickup : public Base_pop {
public:
    using Item = std::shared_ptr<OBJECT_ITEM>;

    static constexpr int TAVRIN = 1;
    static constexpr int SELL = 2;

    Pickup();
    ~Pickup() override;

    /// Builds the mode's list from the bag, with nothing picked.
    void setup(int mode);

    void _start() override;
    void _stop() override;
    void play_loop() override;
    void _remove() override;

    int mode = TAVRIN;
    /// The office, which points the lesson's finger.
    ExtendBasicScene* scene = nullptr;
    /// The player confirmed the pick; the office clears them.
    int tavrin_done_flg = 0;
    int sell_check_flg = 0;
    /// The picked items of each mode in row order, refilled in place at every refresh.
    std::vector<Item> tavrinPickupList;
    std::vector<Item> sellPickupList;

    /// The rows in use, top to bottom.
    const std::vector<std::shared_ptr<PickupRowMC>>& rows() const {
        return mode == TAVRIN ? tavrinListMCs : sellListMCs;
    }
    /// The sum of the picked rows' sale values that the sale dialog shows.
    double sougaku() const { return sougaku_; }

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    enum Button { NONE = 0, DONE = 1, CANCEL = 2 };

    rt::MovieClip& dialog() { return mode == TAVRIN ? tavrin_dialog : sell_dialog; }
    rt::Sprite& listOf(rt::MovieClip& dialog);
    void loadList();
    void refresh();
    void reloadSougaku();
    void tutorialCheck();
    void tutorialStep();
    void onRowTap();

    rt::MovieClip& tavrin_dialog;
    rt::MovieClip& sell_dialog;
    std::vector<std::shared_ptr<PickupRowMC>> tavrinListMCs, sellListMCs;
    std::vector<std::shared_ptr<PickupRowMC>> tavrinListMCsPool, sellListMCsPool;
    std::shared_ptr<MyScroll> tavrin_sc, sell_sc;
    std::unique_ptr<LinkedTextFieldIcon> sell_total_txt;
    double sougaku_ = 0;

    int step = 0;
    int uiButtonFlg = NONE;
    bool update_flg = false;
    int TUTORIAL_PHASE = 0;
    int TUTORIAL_STEP = 0;
    int no_tutorial_flg = 0;
};
