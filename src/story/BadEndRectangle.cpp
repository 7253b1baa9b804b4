/*
 * Shows the game-over card with the chapter's number and a random tip, and opens the retry menu
 * from its button. setup fills the title and _start plays the dialog clip, whose current frame
 * times the sounds and decides from when a press counts. While the retry menu is open, my_loop
 * serves only the menu.
 */
#include "story/BadEndRectangle.h"

#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/MyUtil.h"
#include "state/StatusManager.h"
#include "story/RetryMenu.h"
#include "story/RetryTexts.h"

BadEndRectangle::BadEndRectangle() : Base_pop("BadEndRectangle") {
    dialog_ = &child("dialog");
    autoBannerStop = true;
    rt::TextField& title = dialog_->child<rt::TextField>("title_mc.in_txt");
    title.setText(retryText("gameover_title"));
    title_ = std::make_unique<TextReplace>(title);
    setDummySprite();
    registAd(main->ad_rectan_600, dialog_->getChildByName("ad_600"));
    // The button, hidden by _start, appears only when the clip has come to rest here.
    dialog_->addFrameScript(OK_FRAME, [this] {
        dialog_->stop();
        dialog_->child("close_btn").setVisible(true);
    });
    dialog_->stop();
}

BadEndRectangle::~BadEndRectangle() = default;

void BadEndRectangle::setup() {
    title_->replace({{"XX", manager->daily->chapter()}});
}

void BadEndRectangle::_start() {
    Base_pop::_start();
    main->soundMaster->stopBGM();
    // The draw includes both ends, so tipNo runs from 1 to TIP_COUNT, and a text "tip_1" and so on
    // must exist for each number.
    tipNo = MyUtil::xGetRandom(0, TIP_COUNT - 1) + 1;
    dialog_->child<rt::TextField>("tips.in_txt").setText(retryText("tip_" + std::to_string(tipNo)));
    SoundMaster::playSE(SoundMaster::SE_G6);
    dialog_->gotoAndPlay(1);
    dialog_->child("close_btn").setVisible(false);
    dialog_->child<rt::DisplayObject>("waku").setVisible(isAdStartOK);
}

void BadEndRectangle::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(dialog_->child("close_btn"), {this, [this] { button_flg = 1; }});
}

bool BadEndRectangle::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (retryMenu) {
        retryMenu->play_loop();
        if (retryMenu->isStart) return true;
    }
    const int frame = dialog_->currentFrame();
    if (frame == LIGHT_FRAME) SoundMaster::playSE(SoundMaster::SE_BLACKLIGHT);
    if (frame == THUD_FRAMES[0] || frame == THUD_FRAMES[1]) SoundMaster::playSE(SoundMaster::SE_E26);
    // No press is acted on up to and including this frame.
    if (frame <= LIGHT_FRAME) return true;
    if (button_flg == 0) return false;
    // Cleared here and not after each pass, so one press opens the menu once.
    button_flg = 0;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    // The menu is made on the first press and used again later; it is brought to the front each
    // time.
    if (!retryMenu) {
        retryMenu = std::make_shared<RetryMenu>();
        retryMenu->myScene = myScene;
        addChild(retryMenu);
    }
    setChildIndex(*retryMenu, numChildren() - 1);
    retryMenu->setup();
    retryMenu->_start();
    return true;
}

void BadEndRectangle::_remove() {
    // The menu is removed before the card that holds it.
    if (retryMenu) retryMenu->_remove();
    retryMenu = nullptr;
    if (title_) title_->_remove();
    dialog_ = nullptr;
    Base_pop::_remove();
}
