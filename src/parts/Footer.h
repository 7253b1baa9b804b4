#pragma once

#include <utility>
#include <vector>

#include "platform/event/Listener.h"
#include "platform/tween/Tween.h"
#include "shell/IFEvent.h"
#include "shell/SceneClass.h"
#include "shell/SpriteEX.h"

class BasicScene;

namespace rt {
class MovieClip;
}

/// The bottom bar: back, orders, storage, the video for gems and the settings, with the gem count, the mark of an
/// order that can be handed over and the bag-full mark. Hosts place it as `footer` at (0, FOOTER_Y).
///
/// The host sets `scene` and `backScene`, registers the bar with registIFEventListener, plays the startup slide in
/// its _start, calls play_loop and onButtonHandler on its idle frames, frameEnd at the end of every frame, and
/// _remove when it is deleted.
class Footer : public SpriteEX, public IFEvent {
public:
    static constexpr double FOOTER_Y = 940;
    /// The latched buttons.
    static constexpr int BTN_BACK = 1;
    static constexpr int BTN_ORDERLIST = 2;
    static constexpr int BTN_STORAGE = 3;
    static constexpr int BTN_DOUGA = 4;
    static constexpr int BTN_CONFIG = 5;
    /// How far the bar and the back button stand off while out of the stage.
    static constexpr double OUT_Y = 320;
    static constexpr double BACK_OUT = 200;

    Footer();
    ~Footer() override;

    void addEvent() override;
    void removeEvent() override;
    /// Follows a change of the gems.
    void play_loop();
    /// Applies what the game's events left pending, then acts on the latched button. True when a button was handled.
    bool onButtonHandler();
    void frameEnd() { _footer_btn_flg = 0; }
    /// Redraws the marks and the gems.
    void load();
    void playStartupTween();
    void skipStartupTween();
    void playStageOutTween();
    void playStageInTween();
    void playSmork();
    void _remove() override;

    /// The host, whose popups the buttons open, and where the back button leads.
    BasicScene* scene = nullptr;
    SceneClass backScene = nullptr;
    /// A button that is off ignores its taps; the lessons switch the back button off.
    bool ACTIVATE_BUTTON_BACK = true;
    bool ACTIVATE_BUTTON_ORDERLIST = true;
    bool ACTIVATE_BUTTON_STORAGE = true;
    /// The bar's resting height within the footer.
    const double DEFAULT_Y;

    /// Null after _remove.
    rt::MovieClip* bar() const { return bar_; }
    bool isStageOut() const { return stageOut_; }

private:
    void latch(int button) { _footer_btn_flg = button; }
    /// What it listens to on the game state while its scene does.
    std::vector<std::pair<const char*, rt::Listener>> gameListeners();
    void onGem() { reload_flg = 1; }
    void onInventory() { inventory_mark_check_flg = 1; }
    void onOrder() { order_mark_check_flg = 1; }
    void checkOrderMark();
    void checkFullMark();
    void showGems();
    rt::TweenPtr slide(double barY, double backX, double backY, bool hideAtEnd);
    void playStage(rt::TweenPtr tween, bool out);

    rt::MovieClip* bar_;
    rt::MovieClip* back_btn_;
    rt::Point backHome_;
    rt::TweenPtr startupTween_;
    rt::TweenPtr stageTween_;
    bool stageOut_ = false;
    int reload_flg = 0;
    int order_mark_check_flg = 0;
    int inventory_mark_check_flg = 0;
    int _footer_btn_flg = 0;
    bool listening_ = false;
};
