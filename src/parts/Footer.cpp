/*
 * Runs a bottom button bar in two steps: taps and game events only set flags, and the host's
 * per-frame calls act on them. onButtonHandler refreshes stale marks, then serves the tap held in
 * _footer_btn_flg, which stays set until frameEnd clears it. Entering and leaving the stage are
 * tweens built by slide: the constructor prepares the startup one, and playStage replaces it with
 * later ones. addEvent and removeEvent pair up through listening_, and _remove ends both the
 * listening and the tweens.
 */
#include "parts/Footer.h"

#include <algorithm>

#include "media/SoundMaster.h"
#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "shell/BasicScene.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/ItemInventory.h"
#include "state/StatusManager.h"
#include "state/Utility.h"

namespace {

// The bar arrives after 0.1 + 0.8 = 0.9 seconds and the back button after 0.5 + 0.7 = 1.2, so the
// button lands last.
constexpr double BAR_DELAY = 0.1;
constexpr double BAR_SECONDS = 0.8;
constexpr double BACK_DELAY = 0.5;
constexpr double BACK_SECONDS = 0.7;

// A height difference of 100 gives 50; without a Main the bar rests at 0.
double halfDisplayDiffer(Main* main) {
    return main ? main->pro->displayDifferHeight / 2.0 : 0;
}

}  // namespace

// Members initialise in the order the header declares them, and each one here reads the one
// before: bar_, then back_btn_, then backHome_. backHome_ has to take the button's placed position
// before the body moves it away, because each later slide aims at it or offsets from it.
Footer::Footer()
    : DEFAULT_Y(halfDisplayDiffer(main)),
      bar_(&addNew<rt::MovieClip>("Footer").child("bar")),
      back_btn_(&bar_->child("back_btn")),
      backHome_{back_btn_->x(), back_btn_->y()} {
    for (const char* mark : {"full_mc", "suggest_video_mc", "smork"}) {
        auto& clip = bar_->child(mark);
        Utility::toEnabled(clip);
        clip.gotoAndStop(1);
        clip.setVisible(false);
    }
    auto& smork = bar_->child("smork");
    // The last frame ends the effect by itself, so playSmork only has to show the clip and start
    // it.
    smork.addFrameScript(smork.totalFrames(), [&smork] {
        smork.stop();
        smork.setVisible(false);
    });
    Utility::toEnabled(bar_->child("order_btn.clear_mark"));
    Utility::toEnabled(bar_->child<rt::DisplayObject>("douga_btn.gem_txt"));
    // The bar waits below the stage, and the back button off to the side, until the host slides them in.
    bar_->setY(DEFAULT_Y + OUT_Y);
    back_btn_->setPosition(backHome_.x + BACK_OUT, backHome_.y + BACK_OUT);
    startupTween_ = slide(DEFAULT_Y, backHome_.x, backHome_.y, false);
    load();
}

Footer::~Footer() = default;

// The bar and the back button run side by side, each after its own wait. The button is a child of
// the bar, so its coordinates are relative to the bar and its movement adds to the bar's.
rt::TweenPtr Footer::slide(double barY, double backX, double backY, bool hideAtEnd) {
    using namespace rt::tween;
    std::vector<rt::TweenPtr> barSteps{wait(BAR_DELAY), to(*bar_, {.y = barY}, BAR_SECONDS, rt::ease::linear)};
    // Hiding is a step of the bar's own sequence, so it comes after the bar has reached barY.
    if (hideAtEnd) barSteps.push_back(set(*bar_, {.visible = false}));
    return parallel({serial(std::move(barSteps)), serial({wait(BACK_DELAY), to(*back_btn_, {.x = backX, .y = backY},
                                                                               BACK_SECONDS, rt::ease::backOut)})});
}

void Footer::addEvent() {
    // The listening_ test makes a repeated call harmless; without it a second call would register
    // the listeners again.
    if (!main || listening_) return;
    listening_ = true;
    MyClickManager& clicks = *main->myClickManager;
    const std::pair<const char*, int> buttons[] = {{"back_btn", BTN_BACK},
                                                   {"order_btn", BTN_ORDERLIST},
                                                   {"storage_btn", BTN_STORAGE},
                                                   {"douga_btn", BTN_DOUGA},
                                                   {"config_btn", BTN_CONFIG}};
    for (const auto& [button, key] : buttons) {
        // The closure takes its own copy of the key, which is still valid when a tap comes long
        // after the loop has ended.
        clicks.addEventListener(bar_->child(button), {this, [this, key = key] { latch(key); }});
    }
    for (const auto& [type, listener] : gameListeners()) manager->addEventListener(type, listener);
}

void Footer::removeEvent() {
    if (!main || !listening_) return;
    listening_ = false;
    main->myClickManager->removeEventListenerAll(*this);
    for (const auto& [type, listener] : gameListeners()) manager->removeEventListener(type, listener);
}

// addEvent and removeEvent both build their list here, so an event added to it is also removed
// again.
std::vector<std::pair<const char*, rt::Listener>> Footer::gameListeners() {
    return {{GameEvent::UPDATE_GEMS, {this, &Footer::onGem}},
            {GameEvent::UPDATE_INVENTORY, {this, &Footer::onInventory}},
            {GameEvent::UPDATE_APPRAISED, {this, &Footer::onOrder}},
            {GameEvent::UPDATE_ORDER, {this, &Footer::onOrder}}};
}

// Several gem updates between two calls cost one redraw, since they all set the same flag.
void Footer::play_loop() {
    if (reload_flg == 1) {
        reload_flg = 0;
        showGems();
    }
}

bool Footer::onButtonHandler() {
    if (!main) return false;
    // A changed inventory can affect both marks, while an order or appraisal event touches only
    // the order mark. The flags are handled before the switch, so the marks are refreshed even
    // when no button was tapped.
    if (inventory_mark_check_flg == 1) {
        inventory_mark_check_flg = 0;
        checkFullMark();
        checkOrderMark();
    }
    if (order_mark_check_flg == 1) {
        order_mark_check_flg = 0;
        checkOrderMark();
    }
    PopManager* pm = scene ? scene->pm.get() : nullptr;
    // The latch is not cleared here, so a second call before frameEnd would act on the same tap
    // again. A missing popup manager still plays the sound and returns true; a button that is
    // switched off returns false in silence.
    switch (_footer_btn_flg) {
        case BTN_BACK:
            if (!ACTIVATE_BUTTON_BACK || !backScene) return false;
            main->sceneController->toScene(backScene);
            SoundMaster::playSE(SoundMaster::SE_CANCEL);
            return true;
        case BTN_ORDERLIST:
            if (!ACTIVATE_BUTTON_ORDERLIST) return false;
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callOrderList();
            return true;
        case BTN_STORAGE:
            if (!ACTIVATE_BUTTON_STORAGE) return false;
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callStorage();
            return true;
        case BTN_DOUGA:
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callDougaPop();
            return true;
        case BTN_CONFIG:
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            if (pm) pm->callConfig();
            return true;
        default:
            return false;
    }
}

void Footer::load() {
    if (!main) return;
    checkOrderMark();
    checkFullMark();
    showGems();
}

// One order with its flag at 1 is enough to show the mark; an empty order list hides it.
void Footer::checkOrderMark() {
    const auto& orders = manager->daily->clientOrders;
    const bool ready = std::ranges::any_of(orders, [](const auto& order) { return order->joken_tassei_flg == 1; });
    bar_->child("order_btn.clear_mark").setVisible(ready);
}

void Footer::checkFullMark() {
    auto& full = bar_->child("full_mc");
    // Exactly MAX_CAPACITY items already count as full. A running animation is left alone, so
    // repeated checks do not disturb it, and dropping below the limit rewinds it to frame 1.
    if (manager->daily->inventory->length() >= ItemInventory::MAX_CAPACITY) {
        full.setVisible(true);
        if (!full.isPlaying()) full.play();
    } else {
        full.gotoAndStop(1);
        full.setVisible(false);
    }
}

void Footer::showGems() {
    if (main) bar_->child<rt::TextField>("douga_btn.gem_txt").setText("×" + std::to_string(manager->gem()));
}

void Footer::playStartupTween() {
    if (startupTween_) startupTween_->play();
}

void Footer::skipStartupTween() {
    if (!startupTween_) return;
    // A slide that has not begun is started first, so skip is applied to a playing tween.
    if (!startupTween_->isPlaying()) startupTween_->play();
    startupTween_->skip();
}

// Both older tweens move the same bar and button, so they are stopped before the new one starts.
// stageOut_ changes at once, so isStageOut tells the direction of the slide, not whether it has
// finished.
void Footer::playStage(rt::TweenPtr tween, bool out) {
    if (stageTween_) stageTween_->stop();
    if (startupTween_) startupTween_->stop();
    stageOut_ = out;
    stageTween_ = std::move(tween);
    stageTween_->play();
}

void Footer::playStageOutTween() {
    if (!main || stageOut_) return;
    playStage(slide(DEFAULT_Y + OUT_Y, backHome_.x + BACK_OUT, backHome_.y + BACK_OUT, true), true);
}

void Footer::playStageInTween() {
    // stageOut_ starts false although the constructor parks the bar below the stage. This call
    // therefore does nothing until playStageOutTween has run; the first entrance belongs to the
    // startup tween.
    if (!main || !stageOut_) return;
    // The slide out ended by hiding the bar, so it must be shown again before it moves.
    bar_->setVisible(true);
    playStage(slide(DEFAULT_Y, backHome_.x, backHome_.y, false), false);
}

void Footer::playSmork() {
    if (!main) return;
    auto& smork = bar_->child("smork");
    smork.setVisible(true);
    smork.gotoAndPlay(1);
}

void Footer::_remove() {
    // The listeners and tweens refer to this object and its clips, so they go before the base
    // class tears the sprite down.
    removeEvent();
    for (rt::TweenPtr* tween : {&startupTween_, &stageTween_}) {
        if (*tween) (*tween)->stop();
        tween->reset();
    }
    scene = nullptr;
    backScene = nullptr;
    SpriteEX::_remove();
}
