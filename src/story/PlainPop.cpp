/*
 * Gives its subclasses a panel whose texts, buttons and sounds they fill in. A tap sets
 * button_flg, and my_loop turns it into a sound and a call of onOk or onNg. Before that, the base
 * loop and then idle() may claim the frame, and frameEnd drops a tap that was not used.
 */
#include "story/PlainPop.h"

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace {

constexpr double BUTTON_SHIFT = 130;

}  // namespace

PlainPop::PlainPop(const char* className, const std::string& title)
    : Base_pop("PlainPop"), okSound(SoundMaster::SE_CLICK), ngSound(SoundMaster::SE_CANCEL) {
    // The base gets the same clip name for every subclass; this name tells them apart.
    name = className;
    setTitle(title);
    setDummySprite();
}

void PlainPop::setTitle(const std::string& title) {
    child<rt::TextField>("dialog.title_txt").setText(title);
}

rt::TextField& PlainPop::message() {
    return child<rt::TextField>("dialog.message_txt");
}

rt::MovieClip& PlainPop::list() {
    return child("dialog.list");
}

void PlainPop::setMessage(const std::string& text) {
    message().setText(text);
}

void PlainPop::setHtmlMessage(const std::string& html) {
    message().setHtmlText(html);
}

void PlainPop::setButtons(const std::string& ok, const std::string& ng) {
    rt::MovieClip& okButton = child("dialog.ok_btn");
    rt::MovieClip& ngButton = child("dialog.ng_btn");
    okButton.child<rt::TextField>("label").setText(ok);
    ngButton.child<rt::TextField>("label").setText(ng);
    ngButton.setVisible(!ng.empty());
    // With both labels the buttons sit at 130 and -130; with an empty second label OK moves to 0.
    okButton.setX(ng.empty() ? 0 : BUTTON_SHIFT);
    ngButton.setX(-BUTTON_SHIFT);
}

void PlainPop::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(child("dialog.ok_btn"), {this, [this] { button_flg = BUTTON_OK; }});
    main->myClickManager->addEventListener(child("dialog.ng_btn"), {this, [this] { button_flg = BUTTON_NG; }});
}

bool PlainPop::my_loop() {
    // idle() runs only if the base loop returned false, because the test stops at the first true.
    if (Base_pop::my_loop() || idle()) return true;
    if (button_flg == BUTTON_OK) {
        SoundMaster::playSE(okSound);
        onOk();
    } else if (button_flg == BUTTON_NG && child("dialog.ng_btn").visible()) {
        SoundMaster::playSE(ngSound);
        onNg();
    }
    button_flg = 0;
    return false;
}
