/*
 * Shows the mute switches as the system store has them and slides the dialog in and out. A switch
 * handler changes the stored value, the sounding volume and the button's look together and flushes
 * at once, while a tap on back is just latched in closeFlg for my_loop. step lets back through
 * once per opening, and play_loop wipes the latch after each pass.
 */
#include "story/Config.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MySqlLite.h"
#include "state/MyUtil.h"

namespace tween = rt::tween;

namespace {

constexpr double SLIDE_IN_SEC = 0.7;
constexpr double BG_IN_SEC = 0.4;
constexpr double SLIDE_OUT_SEC = 0.6;
constexpr double BG_ALPHA = 0.5;

// The store holds mute flags, so 0 gives "on" and anything else "off". The handlers pass their new
// mute value as a bool, which arrives as 0 or 1.
const char* look(int ng) {
    return ng == 0 ? "on" : "off";
}

}  // namespace

Config::Config() : Base_pop("Config"), dialog_(child("dialog")), bg_(child<rt::DisplayObject>("bg")) {
    name = "Config";
    setDummySprite();
    const StoreData& system = main->system_so->data;
    dialog_.child("bgm_btn").gotoAndStop(look(system.getInt("bgmNg")));
    dialog_.child("se_btn").gotoAndStop(look(system.getInt("seNg")));
    // The first sequence opens and the second closes. Closing leaves the dialog at y 998 with
    // alpha 0, so the opening first sets y to 1830 and alpha to 1 outright; without that a second
    // opening would slide in unseen.
    registTween(
        tween::serial(
            {tween::set(dialog_, {.y = OPEN_FROM_Y, .alpha = 1}), tween::set(bg_, {.alpha = 0}),
             tween::parallel({tween::to(dialog_, {.y = DIALOG_Y, .visible = true}, SLIDE_IN_SEC, rt::ease::circOut),
                              tween::to(bg_, {.alpha = BG_ALPHA, .visible = true}, BG_IN_SEC)})}),
        tween::parallel({tween::to(dialog_, {.y = CLOSE_TO_Y, .alpha = 0}, SLIDE_OUT_SEC),
                         tween::to(bg_, {.alpha = 0}, SLIDE_OUT_SEC)}));
}

void Config::_start() {
    if (isStart) return;
    Base_pop::_start();
    playStartTween();
    step = 1;
}

void Config::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(dialog_.child("back_btn"), {this, [this] { closeFlg = 1; }});
    clicks.addEventListener(dialog_.child("se_btn"), {this, [this] { switchSe(); }});
    clicks.addEventListener(dialog_.child("bgm_btn"), {this, [this] { switchBgm(); }});
    clicks.addEventListener(dialog_.child("review_btn"), {this, [this] { review(); }});
}

void Config::switchBgm() {
    MySqlLite& system = *main->system_so;
    // A stored 0 makes mute true: 1 is stored, the music goes off and the button shows "off". The
    // next tap reads 1 and reverses all three.
    const bool mute = system.data.getInt("bgmNg") == 0;
    system.data["bgmNg"] = mute ? 1 : 0;
    mute ? main->soundMaster->volOffBGM() : main->soundMaster->volOnBGM();
    dialog_.child("bgm_btn").gotoAndStop(look(mute));
    system.flush();
    SoundMaster::playSE(SoundMaster::SE_CLICK);
}

void Config::switchSe() {
    MySqlLite& system = *main->system_so;
    const bool mute = system.data.getInt("seNg") == 0;
    system.data["seNg"] = mute ? 1 : 0;
    mute ? main->soundMaster->volOffSE() : main->soundMaster->volOnSE();
    dialog_.child("se_btn").gotoAndStop(look(mute));
    system.flush();
    // After the switch, so that turning the effects off is silent.
    SoundMaster::playSE(SoundMaster::SE_CLICK);
}

void Config::review() {
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    MyUtil::_review();
    main->system_so->data["review"] = 1;
    main->system_so->flush();
}

void Config::play_loop() {
    Base_pop::play_loop();
    closeFlg = 0;
}

bool Config::my_loop() {
    if (Base_pop::my_loop()) return true;
    // Moving to step 2 keeps a further tap on back from starting the closing tween again while it
    // runs.
    if (step == 1 && closeFlg == 1) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        closeFlg = 0;
        step = 2;
        playCloseTween();
        return true;
    }
    return false;
}
