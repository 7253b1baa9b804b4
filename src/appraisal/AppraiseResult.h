#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "shell/Base_pop.h"

class AppraiseMC;
class LinkedTextFieldIcon;
class MyScroll;
class NPCTextLayer;
class OBJECT_ITEM;

/// The results of an appraisal after its show: one row for each item with its verdict and value, the totals paid
/// and appraised, the appraiser's explanations and the share buttons. The appraisal was booked before the show.
class AppraiseResult : public Base_pop {
public:
    using Item = std::shared_ptr<OBJECT_ITEM>;

    static constexpr int STARTUP = 0;
    static constexpr int LIST = 1;

    AppraiseResult();
    ~AppraiseResult() override;

    /// The appraised items in the order of the show.
    void setup(const std::vector<Item>& items, PopManager& popManager);

    void _start() override;
    void _stop() override;
    void frameEnd() override;
    void _remove() override;

    const std::vector<std::shared_ptr<AppraiseMC>>& rows() const { return list_mc; }
    /// Its dialogue box, for the explanations.
    NPCTextLayer& dialogueBox() { return *npcTextLayer; }

    int status = STARTUP;
    /// What the items sell for now that they are appraised, and what was paid for them.
    double TOTAL = 0;
    double TOTAL_COST = 0;
    std::string TW_STRING;

protected:
    bool my_loop() override;
    void addEvent() override;

private:
    void explain(const AppraiseMC& row);
    void shareRow(const AppraiseMC& row);
    void shareTotals();

    rt::MovieClip& dialog;
    rt::MovieClip& startupAnimation;
    rt::Sprite& list;
    std::vector<std::shared_ptr<AppraiseMC>> list_mc;
    std::vector<std::shared_ptr<AppraiseMC>> list_mc_pool;
    std::shared_ptr<MyScroll> scroll;
    std::unique_ptr<LinkedTextFieldIcon> total_txt;
    std::unique_ptr<LinkedTextFieldIcon> margin_txt;
    std::shared_ptr<NPCTextLayer> npcTextLayer;
    rt::TweenPtr startupTween_;

    bool closeFlg = false;
    bool _total_tw_flg = false;
    int _kaisetsu_btn_flg = 0;
    int _tw_btn_flg = 0;
};
