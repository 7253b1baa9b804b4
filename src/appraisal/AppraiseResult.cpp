/*
 * Runs the popup that lists the appraised items with their totals, lets the appraiser explain a
 * row and passes texts to the share popup. setup must come first, as it builds the rows that
 * addEvent hooks up and the totals that are shared. The buttons only set flags; my_loop acts on
 * them and frameEnd clears them. Play goes from STARTUP, while the opening animation runs, to
 * LIST, and the appraiser's talk holds up everything else while it lasts.
 */
#include "appraisal/AppraiseResult.h"

#include "appraisal/AppraiseMC.h"
#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "media/LinkedTextFieldIcon.h"
#include "media/NPCTextLayer.h"
#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/MyScroll.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"

namespace tween = rt::tween;

namespace {

constexpr double DIALOG_HIDDEN_Y = 1830;
constexpr double DIALOG_Y = 582;
constexpr double EXPLANATION_RAISE = -18;
/// The appraisers of these categories face the other way in the dialogue box.
constexpr int MIRRORED[] = {2, 3, 4, 9};

}  // namespace

AppraiseResult::AppraiseResult()
    : Base_pop("AppraiseResult"),
      dialog(child("dialog")),
      startupAnimation(child("startupAnimation")),
      list(child<rt::Sprite>("dialog.list_panel.list_mc")) {
    MY_BGM = SoundMaster::BGM_APPRAISE_RESULT;
    BGM_DELAY = 3.5;
    isReplayBeforeBgm = true;
    setDummySprite();
    rt::MovieClip& panel = child("dialog.list_panel");
    total_txt = std::make_unique<LinkedTextFieldIcon>(panel.child<rt::DisplayObject>("totalICON"),
                                                      panel.child<rt::TextField>("total_txt"));
    margin_txt = std::make_unique<LinkedTextFieldIcon>(panel.child<rt::DisplayObject>("marginICON"),
                                                       panel.child<rt::TextField>("margin_txt"));
    panel.child<rt::TextField>("tw_btn.label").setText("シェア");
    panel.child<rt::TextField>("next_btn.label").setText("つぎへ");

    npcTextLayer = std::make_shared<NPCTextLayer>();
    BitmapContainer& portrait = npcTextLayer->charContainer();
    portrait.setY(portrait.y() + 10);
    // The appraiser speaks a step higher than in the street, so that the box clears the シェア and つぎへ buttons.
    npcTextLayer->setY(EXPLANATION_RAISE);
    // The talk goes right above the dialogue box in the drawing order, so that it covers it.
    addChildAt(npcTextLayer, getChildIndex(dialog) + 1);
}

AppraiseResult::~AppraiseResult() = default;

// Rows are reused from one result to the next. Going from 5 items to 3 moves two rows to the pool,
// and a following 4 takes one back before any new row is made. The items must not be null, as
// their values are read here.
void AppraiseResult::setup(const std::vector<Item>& items, PopManager& popManager) {
    TOTAL = TOTAL_COST = 0;
    while (list_mc.size() > items.size()) {
        list_mc.back()->removeFromParent();
        list_mc_pool.push_back(list_mc.back());
        list_mc.pop_back();
    }
    while (list_mc.size() < items.size()) {
        if (list_mc_pool.empty()) {
            list_mc.push_back(std::make_shared<AppraiseMC>());
        } else {
            list_mc.push_back(list_mc_pool.back());
            list_mc_pool.pop_back();
        }
    }

    list.setMask(nullptr);
    // With no items the loop is skipped, so front() is never asked of an empty list, and both
    // totals stay 0.
    for (std::size_t i = 0; i < items.size(); ++i) {
        AppraiseMC& row = *list_mc[i];
        list.addChild(list_mc[i]);
        const rt::Rectangle first = list_mc.front()->getBounds(*list_mc.front());
        // The top of the first row's bounds is taken off so that row i begins exactly at i row
        // heights. With a height of 150 and a top at -10, row 0 stands at 10 and row 2 at 310.
        row.setY(static_cast<double>(i) * first.height - first.y);
        row.setData(items[i]);
        TOTAL += items[i]->sellValue();
        TOTAL_COST += items[i]->price();
    }
    list.setMask(rt::shared(child<rt::DisplayObject>("dialog.list_panel.list_mask")));
    // The scroller is made once and serves later setups, which only reset it.
    if (!scroll) scroll = std::make_shared<MyScroll>(list);

    total_txt->setText(MyUtil::numberFormat(TOTAL));
    // This text shows the sum of the prices, not the difference between value and price.
    margin_txt->setText(MyUtil::numberFormat(TOTAL_COST));
    npcTextLayer->_stop();
    scroll->reset();
    // Only the address is kept, so the manager has to outlive any sharing from this popup.
    pm = &popManager;
}

void AppraiseResult::_start() {
    // A second start while the popup is open would play the opening over again.
    if (isStart) return;
    main->soundMaster->chudanBGM();
    Base_pop::_start();
    child("dialog.list_panel").setAlpha(1);
    if (scroll) scroll->_start();
    // The box waits at this height until my_loop slides it to DIALOG_Y.
    dialog.setY(DIALOG_HIDDEN_Y);
    status = STARTUP;
    startupAnimation.gotoAndPlay(2);
    main->soundMaster->playSE(SoundMaster::JINGLE_APPRAISE_RESULT);
}

void AppraiseResult::_stop() {
    if (!isStart) return;
    main->soundMaster->stopBGM();
    // The slide may still be running when the popup is stopped early.
    if (startupTween_) startupTween_->stop();
    Base_pop::_stop();
}

// A tap lasts until this call, so it has to come after my_loop in a frame. Taps made while the
// opening or the appraiser's talk keeps my_loop from reading them are dropped here.
void AppraiseResult::frameEnd() {
    closeFlg = _total_tw_flg = false;
    _kaisetsu_btn_flg = _tw_btn_flg = 0;
    npcTextLayer->frameEnd();
}

void AppraiseResult::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    rt::MovieClip& panel = child("dialog.list_panel");
    clicks.addEventListener(panel.child("next_btn"), {this, [this] { closeFlg = true; }});
    clicks.addEventListener(panel.child("tw_btn"), {this, [this] { _total_tw_flg = true; }});
    for (std::size_t i = 0; i < list_mc.size(); ++i) {
        rt::MovieClip& row = *list_mc[i]->clip();
        // Keys count from 1 because 0 in the flags means that nothing was tapped.
        const int key = static_cast<int>(i) + 1;
        for (const char* button : {"kaisetsu_btn", "tw_btn"}) clicks.setKey(row.child(button), key);
        // The first explanation tapped in a frame is the one that plays.
        clicks.addEventListener(row.child("kaisetsu_btn"), {this, [this, key] {
                                                                if (_kaisetsu_btn_flg == 0) _kaisetsu_btn_flg = key;
                                                            }});
        // Here the last tap in a frame wins.
        clicks.addEventListener(row.child("tw_btn"), {this, [this, key] { _tw_btn_flg = key; }});
    }
}

bool AppraiseResult::my_loop() {
    if (Base_pop::my_loop()) return true;

    npcTextLayer->play_loop();
    // The talk is stopped before the check below, so the list can answer again in the same frame.
    if (npcTextLayer->isCallNext()) npcTextLayer->_stop();
    if (npcTextLayer->isActive()) return true;

    if (status == STARTUP) {
        // Until the last frame of the opening is reached, nothing below runs and the list does not
        // answer.
        if (startupAnimation.currentFrame() < startupAnimation.totalFrames()) return true;
        status = LIST;
        main->soundMaster->playSE(SoundMaster::SE_E2);
        dialog.setVisible(true);
        if (startupTween_) startupTween_->stop();
        // The box slides from 1830 to 582 in 1.7 seconds. The code then runs on, so buttons are
        // already heeded during the slide.
        startupTween_ = tween::named("startup", tween::to(dialog, {.y = DIALOG_Y}, 1.7, rt::ease::quadInOut));
        startupTween_->play();
    }

    SoundMaster& sound = *main->soundMaster;
    // Closing goes before the other buttons: a share tapped in the same frame is ignored.
    if (closeFlg) {
        sound.playSE(SoundMaster::SE_CLICK);
        playCloseTween();
        return true;
    }
    if (scroll) scroll->play_loop();
    // With three rows, keys 1 to 3 give rows 0 to 2; key 0, meaning no tap, and anything above 3
    // give null.
    const auto rowOf = [this](int key) -> const AppraiseMC* {
        return key >= 1 && key <= static_cast<int>(list_mc.size()) ? list_mc[key - 1].get() : nullptr;
    };
    if (const AppraiseMC* row = rowOf(_kaisetsu_btn_flg)) explain(*row);
    if (const AppraiseMC* row = rowOf(_tw_btn_flg)) {
        sound.playSE(SoundMaster::SE_CLICK);
        shareRow(*row);
    }
    if (_total_tw_flg) {
        sound.playSE(SoundMaster::SE_CLICK);
        shareTotals();
    }
    return true;
}

void AppraiseResult::explain(const AppraiseMC& row) {
    npcTextLayer->playText(main->bitmapDataMaster->getTavrinshiImage(row.categoly()), "鑑定士", row.getHyoukaString());
    if (std::ranges::count(MIRRORED, row.categoly()) > 0) {
        BitmapContainer& portrait = npcTextLayer->charContainer();
        // This turns the sign of the scale that the portrait has after playText: 1 becomes -1 for
        // category 3, while category 5 is left alone. It comes out right only if playText leaves
        // the portrait facing its usual way.
        portrait.setScaleX(-portrait.scaleX());
    }
}

// The row must hold an item with object data, since both are read without a check.
void AppraiseResult::shareRow(const AppraiseMC& row) {
    const OBJECT_ITEM& item = *row.getData();
    // The value shared is the one that the row shows: a genuine article's is its treasure's.
    TW_STRING = item.objectData()->trueName + "\n評価額:" + MyUtil::numberFormat(item.appraiseValue()) + "\n" +
                item.objectData()->hyouka_str;
    if (pm) pm->callSharePop(TW_STRING);
}

// The figures are those added up by the last setup.
void AppraiseResult::shareTotals() {
    TW_STRING = "今回の鑑定結果は・・・・\n総購入額:" + MyUtil::numberFormat(TOTAL_COST) +
                "\n総評価額:" + MyUtil::numberFormat(TOTAL) + "でした\n";
    if (pm) pm->callSharePop(TW_STRING);
}

void AppraiseResult::_remove() {
    // The slide is ended before the base class takes down the popup that holds the box.
    if (startupTween_) startupTween_->stop();
    startupTween_ = nullptr;
    Base_pop::_remove();
    if (npcTextLayer) npcTextLayer->_remove();
    // Pooled rows are no longer children of the list, so they have to be removed by hand along
    // with the shown ones.
    for (auto* rows : {&list_mc, &list_mc_pool}) {
        for (const auto& row : *rows) row->_remove();
        rows->clear();
    }
    if (total_txt) total_txt->destroy();
    if (margin_txt) margin_txt->destroy();
    if (scroll) scroll->_remove();
    scroll = nullptr;
}
