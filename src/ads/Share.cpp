/*
 * Shows a text to share, with buttons that copy it or open other apps. The text lives in the
 * dialog's text field itself: setup() writes it there, and shareText() and the copy button read it
 * back. OK and copy set button_flg for my_loop(), while the three app buttons act inside their
 * listeners.
 */
#include "ads/Share.h"

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "platform/tween/Easing.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MyUtil.h"

namespace tween = rt::tween;

namespace {

constexpr double START_SCALE = 0.1;
constexpr double BG_ALPHA = 0.8;
constexpr double BG_SECONDS = 0.5;
constexpr double DIALOG_SECONDS = 0.8;
/// The opening holds a moment after it has played, so that a tap meant for what lay below does not close it.
constexpr double HOLD_SECONDS = 1;

}  // namespace

Share::Share() : Base_pop("Share") {
    name = "Share";
    setDummySprite();
    auto& copied = child("copied_mc");
    copied.mouseEnabled = false;
    copied.mouseChildren = false;
    copied.gotoAndStop(1);
    copied.setVisible(false);
    // The notice hides itself when its clip reaches the last frame, so the copy button has only to
    // start it.
    copied.addFrameScript(COPIED_LAST_FRAME, [&copied] {
        copied.stop();
        copied.setVisible(false);
    });

    rt::DisplayObject& dialog = child("dialog");
    rt::DisplayObject& bg = child<rt::DisplayObject>("bg");
    // The start values are set first, so that each opening begins small and clear. The background
    // takes 0.5 s beside the dialog's 0.8 s, and the hold adds 1 s: 1.8 s in all.
    registTween(tween::serial({
        tween::set(dialog, {.scaleX = START_SCALE, .scaleY = START_SCALE}),
        tween::set(bg, {.alpha = 0}),
        tween::parallel({tween::to(bg, {.alpha = BG_ALPHA}, BG_SECONDS),
                         tween::to(dialog, {.scaleX = 1, .scaleY = 1}, DIALOG_SECONDS, rt::ease::backOut)}),
        tween::wait(HOLD_SECONDS),
    }));
}

rt::TextField& Share::copyText() {
    return child<rt::TextField>("dialog.copy_txt");
}

void Share::setup(const std::string& str) {
    MyUtil::setShare(copyText(), str);
}

std::string Share::shareText() const {
    // The lookup of a child is not const, hence the cast; the field is only read.
    return const_cast<Share*>(this)->copyText().text();
}

void Share::_start() {
    if (isStart) return;
    Base_pop::_start();
    playStartTween();
}

void Share::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(child("dialog.ok_btn"), {this, [this] { button_flg = BUTTON_OK; }});
    clicks.addEventListener(child("dialog.copy_btn"), {this, [this] { button_flg = BUTTON_COPY; }});
    // These leave the app, so they act at once, the opening or not; a scheme that nothing opens is no matter.
    clicks.addEventListener(child("dialog.fb_btn"), {this, [] { MyUtil::_fb_kidou(); }});
    clicks.addEventListener(child("dialog.tw_btn"), {this, [] { MyUtil::_tw_kidou(); }});
    clicks.addEventListener(child("dialog.line_btn"), {this, [] { MyUtil::_line_kidou(); }});
}

void Share::play_loop() {
    Base_pop::play_loop();
    // A flag that was not used in this pass is dropped, so an early tap does not act later.
    button_flg = 0;
}

bool Share::my_loop() {
    if (Base_pop::my_loop()) return true;
    switch (button_flg) {
        case BUTTON_OK:
            SoundMaster::playSE(SoundMaster::SE_CANCEL);
            // Stops at once, as no closing tween was registered.
            _stop();
            return true;
        case BUTTON_COPY: {
            SoundMaster::playSE(SoundMaster::SE_CLICK);
            MyUtil::copyShare(copyText());
            auto& copied = child("copied_mc");
            copied.setVisible(true);
            // Copying again while the notice is still playing starts it over from its first frame.
            copied.gotoAndPlay(COPIED_FIRST_FRAME);
            return true;
        }
        default:
            return false;
    }
}
