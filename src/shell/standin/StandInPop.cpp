/*
 * A click on OK only raises a flag, which my_loop() answers with the click sound and onOk(), and
 * frameEnd() lowers again.
 */
#include "shell/standin/StandInPop.h"

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

StandInPop::StandInPop(const char* className, const std::string& title) : Base_pop("StandInPop") {
    name = className;
    child<rt::TextField>("dialog.title_txt").setText(title);
    setDummySprite();
}

void StandInPop::setMessage(const std::string& message) {
    child<rt::TextField>("dialog.message_txt").setText(message);
}

void StandInPop::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(child("dialog.ok_btn"), {this, [this] { ok_flg_ = true; }});
}

bool StandInPop::my_loop() {
    // When the base loop reports true, this pass ends before the OK flag is looked at.
    if (Base_pop::my_loop()) return true;
    if (ok_flg_) {
        main->soundMaster->playSE(SoundMaster::SE_CLICK);
        onOk();
    }
    return false;
}
