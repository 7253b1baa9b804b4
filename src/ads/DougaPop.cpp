/*
 * Runs a four-tab popup whose taps are stored first and acted on in the frame loop. The click
 * listeners set closeFlg, buttonFlg or _tab_btn_flg; my_loop() reads them while step is 1, and
 * play_loop() then clears them. Changes of gems, postponed days or video status raise reload_flg,
 * so several of them before a pass cost one load(). The cooling clock has its own event and is
 * rewritten at once. Tab fades are kept in fades_, so that a new switch or the removal can stop
 * them.
 */
#include "ads/DougaPop.h"

#include <algorithm>

#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/DailyData.h"
#include "state/GameEvent.h"
#include "state/MyUtil.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace {

constexpr double DIALOG_Y = 498;
constexpr double DIALOG_CLOSED_Y = 596;
constexpr double TAB_FADE_SECONDS = 0.3;
constexpr int MAX_DAYS = 99;
constexpr const char* LIMIT_COLOR = "#C0172C";
constexpr int BUTTON_VIEW = 1;

// Builds the path of a tab's pane: window(2) is "dialog.window2".
std::string window(int tab) {
    return "dialog.window" + std::to_string(tab);
}

}  // namespace

DougaPop::DougaPop() : Base_pop("DougaPop") {
    name = "DougaPop";
    setDummySprite();
    rewardText_ = std::make_unique<TextReplace>(child<rt::TextField>("dialog.reward_txt"));
    stockText_ = std::make_unique<TextReplace>(child<rt::TextField>("dialog.stock_txt"));
    timeText_ = std::make_unique<TextReplace>(child<rt::TextField>("dialog.cool_mc.time_txt"));
    // The reward is a constant, so it is written once here and not in load().
    rewardText_->replace({{"XX", Pro::CM_REWARD_GEMS}});

    rt::DisplayObject& dialog = child("dialog");
    rt::DisplayObject& bg = child<rt::DisplayObject>("bg");
    registTween(createOpenTween(dialog, &bg, DIALOG_Y), createCloseTween(dialog, &bg, DIALOG_CLOSED_Y));
    for (const char* text : {"dialog.stock_txt", "dialog.reward_txt"})
        child<rt::DisplayObject>(text).mouseEnabled = false;

    // Index 0 is a filler, so that tab numbers 1 to 4 index the costs directly: costs[2] is the
    // price of postponing a day.
    const int costs[TABS + 1] = {0, Pro::HINT_COST, Pro::POSTPONE_DAY_COST, Pro::RAISE_SELL_COST, Pro::FUKUBUKURO_COST};
    for (int tab = 1; tab <= TABS; ++tab) {
        child<rt::TextField>(window(tab) + ".cost_txt").setText("×" + std::to_string(costs[tab]));
        child("dialog.tab" + std::to_string(tab)).mouseChildren = false;
    }
    // No fade here: the tab in view_window gets alpha 1 and the other three are hidden at alpha 0.
    showTab(view_window, false);
}

DougaPop::~DougaPop() = default;

void DougaPop::setup(PopManager& opener) {
    pm = &opener;
}

void DougaPop::_start() {
    if (isStart) return;
    Base_pop::_start();
    playStartTween();
    // A close leaves step at 2, and my_loop() takes input only at 1, so each opening has to set it
    // back.
    step = 1;
    load();
}

// Works in slices: the first call fills and lists the texts and returns true without looking at
// the budget, and later calls spend the budget in run(). Once the popup is open or removed there
// is nothing to prepare ahead.
bool DougaPop::getReadyAhead(double budgetMs) {
    if (isStart || isRemoved()) return false;
    if (!textsAhead_.listed()) {
        // What the opening writes, so that the texts laid out are those it shows; the opening writes them again.
        load();
        textsAhead_.add(*this);
        textsAhead_.addDrawing(*this);
        return true;
    }
    return textsAhead_.run(budgetMs);
}

void DougaPop::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(child("dialog.close_btn"), {this, [this] { closeFlg = true; }});
    clicks.addEventListener(child("dialog.view_btn"), {this, [this] {
                                                           // load() may have hidden the button, so its
                                                           // visibility is checked at the moment of the tap.
                                                           if (child("dialog.view_btn").visible())
                                                               buttonFlg = BUTTON_VIEW;
                                                       }});
    for (int tab = 1; tab <= TABS; ++tab) {
        rt::DisplayObject& button = child("dialog.tab" + std::to_string(tab));
        // The key is the tab number, which leaves 0 free in _tab_btn_flg to mean that no tab was
        // tapped.
        clicks.setKey(button, tab);
        clicks.addEventListener(button,
                                {this, [this, &clicks](rt::Event& event) { _tab_btn_flg = clicks.getKey(event); }});
    }
    for (const char* type :
         {GameEvent::UPDATE_GEMS, GameEvent::UPDATE_POSTPONE_ZAN_DAYS, GameEvent::UPDATE_CM_STATUS}) {
        manager->addEventListener(type, {this, &DougaPop::onChange});
    }
    manager->addEventListener(GameEvent::UPDATE_AD_COOL_SEC, {this, &DougaPop::onCoolSec});
}

// The event types here must match those in addEvent(); one left out would keep calling a popup
// that has stopped. Without a manager there is nothing to unsubscribe from.
void DougaPop::removeEvent() {
    Base_pop::removeEvent();
    if (!manager) return;
    for (const char* type :
         {GameEvent::UPDATE_GEMS, GameEvent::UPDATE_POSTPONE_ZAN_DAYS, GameEvent::UPDATE_CM_STATUS}) {
        manager->removeEventListener(type, {this, &DougaPop::onChange});
    }
    manager->removeEventListener(GameEvent::UPDATE_AD_COOL_SEC, {this, &DougaPop::onCoolSec});
}

void DougaPop::onCoolSec() {
    // Ticks are skipped while closed, as _start() writes the current time through load().
    if (isStart) coolTime();
}

void DougaPop::load() {
    reload_flg = false;
    stockText_->replace({{"ZZ", manager->gem()}});
    // Both day counts are capped at 99 separately: a limit of 5 shows 5 and 6, while a limit of
    // 120 shows 99 and 99.
    const int limit = std::min(manager->daily->time_limit(), MAX_DAYS);
    child<rt::TextField>(window(2) + ".limit_mc1.zan_txt").setText(std::to_string(limit));
    child<rt::TextField>(window(2) + ".limit_mc2.zan_txt")
        .setHtmlText(Utility::getColorHtmlText(std::to_string(std::min(limit + 1, MAX_DAYS)), LIMIT_COLOR));
    // The button and the wait exclude each other: exactly one of them is visible after a load.
    const bool available = manager->cm_statusFlg == StatusManager::AD_STATUS_AVAILABLE;
    child("dialog.cool_mc").setVisible(!available);
    child("dialog.view_btn").setVisible(available);
    coolTime();
}

void DougaPop::coolTime() {
    timeText_->replace(Utility::getReplaceArrayToSecArray(MyUtil::secToArray(manager->getCmCoolingSEC())));
}

void DougaPop::showTab(int tab, bool fade) {
    // An older fade still running would go on changing the same panes against the new one, so the
    // old ones stop first.
    for (const rt::TweenPtr& running : fades_) running->stop();
    fades_.clear();
    for (int other = 1; other <= TABS; ++other) {
        const bool shown = other == tab;
        child("dialog.tab" + std::to_string(other)).gotoAndStop(shown ? "on" : "off");
        rt::DisplayObject& pane = child(window(other));
        if (!fade) {
            pane.setAlpha(shown ? 1 : 0);
            pane.setVisible(shown);
            continue;
        }
        const rt::TweenPtr paneFade =
            rt::tween::to(pane, {.alpha = shown ? 1.0 : 0.0, .visible = shown}, TAB_FADE_SECONDS);
        paneFade->play();
        fades_.push_back(paneFade);
    }
    view_window = tab;
}

void DougaPop::play_loop() {
    Base_pop::play_loop();
    // Cleared after the base's pass, so a tap that was not used, such as one during the closing,
    // is dropped and does not act later.
    closeFlg = false;
    buttonFlg = 0;
    _tab_btn_flg = 0;
}

// A reload runs even while the popup is closing, but input does not. Of taps stored in the same
// pass, closing wins over watching, and watching over a tab switch, since the first two return
// early.
bool DougaPop::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (reload_flg) load();
    if (step != 1) return false;
    if (closeFlg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // Leaving step 1 before the tween starts keeps a second tap from starting the closing
        // again.
        step = 2;
        playCloseTween();
        return true;
    }
    if (buttonFlg == BUTTON_VIEW) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // The button shows only then; a tap that met its last frame before the wait began is no video either.
        if (pm && manager->cm_statusFlg == StatusManager::AD_STATUS_AVAILABLE) pm->playDouga();
        return true;
    }
    if (_tab_btn_flg >= 1 && _tab_btn_flg <= TABS) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // A tap on the tab already shown gives the click sound but starts no fade.
        if (_tab_btn_flg != view_window) showTab(_tab_btn_flg, true);
    }
    return false;
}

void DougaPop::_remove() {
    // The fades write to this popup's panes, so they are stopped before the base is taken down.
    for (const rt::TweenPtr& running : fades_) running->stop();
    fades_.clear();
    for (auto* text : {&rewardText_, &stockText_, &timeText_}) (*text)->_remove();
    textsAhead_.clear();
    Base_pop::_remove();
}
