/*
 * Shows the total of a pick, lets the player toggle a raised price and leaves the answer in
 * sell_done_flg and sell_value. setup must come before the opening, because _start draws the
 * figures it stored. Button handlers only latch a number, my_loop acts on it and play_loop drops
 * it at the end of the frame. A change of advert status likewise only requests a redraw, which
 * my_loop carries out. Until the selling lesson has been learned, the dialog also runs it and
 * refuses to be cancelled.
 */
#include "appraisal/SellCheck.h"

#include <cmath>
#include <utility>

#include "media/LinkedTextFieldIcon.h"
#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "parts/ExtendBasicScene.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "state/Utility.h"

namespace {

constexpr const char* PLAIN_COLOR = "#B4B4AB";
constexpr const char* RAISED_COLOR = "#56D256";
constexpr const char* SPENT_COLOR = "#C0172C";

}  // namespace

SellCheck::SellCheck() : Base_pop("SellCheck"), dialog(child("dialog")), panel(child("dialog.panel")) {
    setDummySprite();
    countText_ = std::make_unique<TextReplace>(panel.child<rt::TextField>("count_txt"));
    costText_ = std::make_unique<TextReplace>(panel.child<rt::TextField>("coupon_btn.cost_txt"));
    // The price of the boost is a constant, so it is filled in once here, while the count and the
    // gem stock are refreshed later.
    costText_->replace({{"RR", Pro::RAISE_SELL_COST}});
    stockText_ = std::make_unique<TextReplace>(panel.child<rt::TextField>("stock_mc.stock_txt"));
    dougaStockText_ = std::make_unique<TextReplace>(panel.child<rt::TextField>("douga_mc.stock_txt"));
    amount_ = std::make_unique<LinkedTextFieldIcon>(panel.child("moneyICON"), panel.child<rt::TextField>("sell_txt"),
                                                    rt::TextField::AutoSize::Center);
    panel.child<rt::TextField>("buy_btn.label").setText("売却する");
    panel.child<rt::TextField>("cancel_btn.label").setText("やめる");
}

// Defined here because the unique_ptr members need the complete TextReplace and
// LinkedTextFieldIcon types, which the header only declares.
SellCheck::~SellCheck() = default;

// A total of 1001 gives 1501.5, which the cent step leaves alone and the last step rounds up to
// 1502. The cent step matters only for fractional totals: 0.33 gives 0.495, then 0.5, and so 1
// instead of 0.
double SellCheck::lenzUp(double total) {
    const double cents = std::ceil(total * 1.5 * 100) / 100;
    return std::floor(cents + 0.5);
}

// Works out both prices up front, so toggling the boost only chooses between them. The boost is
// switched off for each new pick.
void SellCheck::setup(PopManager& popManager, int count, double total) {
    pm = &popManager;
    _sell_value = total;
    _sell_lenzup = lenzUp(total);
    _use_lenz_flg = 0;
    countText_->replace({{"XX", count}});
}

void SellCheck::_start() {
    if (isStart) return;
    Base_pop::_start();
    reload();
    main->soundMaster->playSE(SoundMaster::SE_LUPE);
    dialog.gotoAndPlay(2);
    step = 1;

    // Once the lesson is known to be learned, no_tutorial_flg spares later openings the check.
    // Otherwise the lesson starts from step 0, and the cancel button is darkened below to match
    // my_loop ignoring it.
    if (!no_tutorial_flg && !TUTORIAL_PHASE) {
        if (manager->flags->tutorialFlg() & TutorialFlags::HOW_TO_SELL) {
            no_tutorial_flg = 1;
        } else {
            TUTORIAL_PHASE = TutorialFlags::HOW_TO_SELL;
            TUTORIAL_STEP = 0;
        }
    }
    rt::DisplayObject& cancel = panel.child("cancel_btn");
    TUTORIAL_PHASE ? main->pro->toButtonDark(cancel) : main->pro->toButtonNormal(cancel);
}

void SellCheck::_stop() {
    if (!isStart) return;
    Base_pop::_stop();
    // Clearing the phase lets the next _start decide afresh, so the lesson returns until
    // SellAnimation has recorded it.
    if (TUTORIAL_PHASE) {
        if (scene) scene->stopTutorial();
        TUTORIAL_PHASE = TUTORIAL_STEP = 0;
    }
}

void SellCheck::play_loop() {
    Base_pop::play_loop();
    // A press that my_loop did not act on, for instance while the dialog was still opening, is
    // dropped and does not fire later.
    buttonFlg = NONE;
}

void SellCheck::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(panel.child("buy_btn"), {this, [this] { latch(SELL); }});
    clicks.addEventListener(panel.child("cancel_btn"), {this, [this] { latch(CANCEL); }});
    clicks.addEventListener(panel.child("coupon_btn"), {this, [this] { latch(LENZ); }});
    clicks.addEventListener(panel.child("douga_mc.view_btn"), {this, [this] { latch(DOUGA); }});
    manager->addEventListener(GameEvent::UPDATE_CM_STATUS, {this, &SellCheck::onCmStatus});
}

void SellCheck::removeEvent() {
    Base_pop::removeEvent();
    if (manager) manager->removeEventListener(GameEvent::UPDATE_CM_STATUS, {this, &SellCheck::onCmStatus});
}

// The video is offered only to a player who cannot pay for the boost, and only while an advert is
// ready.
bool SellCheck::isVideoOffered() const {
    return manager->cm_statusFlg == StatusManager::AD_STATUS_AVAILABLE && manager->gem() < Pro::RAISE_SELL_COST;
}

// Redraws everything that depends on the boost, the gems or the advert. It spends nothing: with
// the boost on, the stock merely previews what would remain.
void SellCheck::reload() {
    const bool raised = useLenzFlg();
    amount_->setHtmlText(Utility::getColorHtmlText(MyUtil::numberFormat(raised ? _sell_lenzup : _sell_value),
                                                   raised ? RAISED_COLOR : PLAIN_COLOR));
    panel.child("lenz_mc").setVisible(raised);
    panel.child("coupon_btn.check").gotoAndStop(raised ? 2 : 1);

    const auto& amount = panel.child<rt::TextField>("sell_txt");
    rt::DisplayObject& unit = panel.child("tanni_mc");
    // The amount's width depends on its text, so the unit is placed after the text is set. With
    // the amount at x 100 and 80 wide, a unit 20 wide goes to 190.
    unit.setX(amount.x() + amount.width() + unit.width() / 2);

    const int gems = manager->gem();
    const std::string stock = raised
                                  ? Utility::getColorHtmlText(std::to_string(gems - Pro::RAISE_SELL_COST), SPENT_COLOR)
                                  : std::to_string(gems);
    stockText_->replace({{"NN", stock}});
    dougaStockText_->replace({{"NN", stock}});

    const bool video = isVideoOffered();
    panel.child("douga_mc").setVisible(video);
    panel.child("stock_mc").setVisible(!video);
}

bool SellCheck::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (dialog.isPlaying()) return true;

    // Waits for the dialog to stop moving before pointing at the sell button; step 1 keeps this
    // from being repeated each frame.
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_SELL && TUTORIAL_STEP == 0 && scene) {
        scene->setAssist("", panel.child("buy_btn"));
        TUTORIAL_STEP = 1;
    }
    if (std::exchange(reload_flg, false)) reload();
    if (step != 1) return false;

    SoundMaster& sound = *main->soundMaster;
    switch (buttonFlg) {
        case SELL:
            sound.playSE(SoundMaster::SE_BUY);
            // The answer is set before the dialog starts to close, so it is ready when the office
            // reads it.
            sell_done_flg = 1;
            playCloseTween();
            return true;
        case CANCEL:
            if (TUTORIAL_PHASE) break;
            sell_done_flg = 0;
            sound.playSE(SoundMaster::SE_CANCEL);
            playCloseTween();
            return true;
        case LENZ:
            // Too few gems block the toggle, so switching the boost on never previews a negative
            // stock.
            if (manager->gem() < Pro::RAISE_SELL_COST) {
                sound.playSE(SoundMaster::SE_ENABLE);
                break;
            }
            sound.playSE(SoundMaster::SE_CLICK);
            _use_lenz_flg = 1 - _use_lenz_flg;
            reload();
            break;
        case DOUGA:
            // The advert may have gone since the button was drawn, so availability is checked
            // again at the press.
            if (manager->cm_statusFlg == StatusManager::AD_STATUS_AVAILABLE && pm) pm->playDouga();
            break;
        default:
            break;
    }
    return false;
}

void SellCheck::_remove() {
    Base_pop::_remove();
    countText_->_remove();
    costText_->_remove();
    stockText_->_remove();
    dougaStockText_->_remove();
    amount_->destroy();
    // The scene is only borrowed, so the pointer is dropped and nothing is deleted.
    scene = nullptr;
}
