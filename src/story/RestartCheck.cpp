/*
 * Leads the player through three dialogs of one popup, shown one at a time, and starts the new
 * game only on the third go-on. The step field tells which dialog is up, and button_ holds the
 * latest tap, written by the click listeners and read by my_loop. _start fills the first dialog
 * from the state of the run, and showOnly swaps the dialogs and plays the opening of the new one,
 * during which no tap is taken.
 */
#include "story/RestartCheck.h"

#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/RetryTexts.h"

RestartCheck::RestartCheck() : Base_pop("RestartCheck") {
    dialog_ = &child("dialog");
    check_ = &child("check");
    check2_ = &child("check2");
    // Holds the dialogs on frame 1; showOnly later plays the chosen one from frame 2.
    for (rt::MovieClip* clip : {dialog_, check_, check2_}) clip->gotoAndStop(1);
    setDummySprite();
    dialog_->child<rt::TextField>("newgame.title_txt").setText(retryText("newgame_title"));
    dialog_->child<rt::TextField>("newgame.keeps_txt").setText(retryText("newgame_keeps"));
    check_->child<rt::TextField>("dialog.check_txt").setText(retryText("newgame_check"));
    check2_->child<rt::TextField>("newgame.check2_txt").setText(retryText("newgame_check2"));
    time_ =
        std::make_unique<TextReplace>(dialog_->child<rt::TextField>("newgame.time_txt"), retryText("newgame_progress"));
    gem_ = std::make_unique<TextReplace>(dialog_->child<rt::TextField>("newgame.gem_txt"), retryText("newgame_gems"));
}

RestartCheck::~RestartCheck() = default;

void RestartCheck::setup(int /*mode*/) {}

void RestartCheck::_start() {
    Base_pop::_start();
    DailyData& daily = *manager->daily;
    rt::MovieClip& first = dialog_->child("newgame");
    // Three cases: a chapter in progress, a chapter that ended badly, and no run at all. The day
    // is a count plus one, so a count of 0 reads as day 1. The bad end needs another template than
    // the one time_ was built with, so a temporary TextReplace fills the field there.
    if (daily.chapter() > 0 && daily.end_of_game_flg() == 0) {
        time_->replace({{"PP", daily.chapter()}, {"DAY", daily.chapterDayCount() + 1}});
        gem_->replace({{"NNN", manager->gem()}});
    } else if (daily.chapter() > 0) {
        // After a bad end the run is not lost yet: its chapter can still be retried, and that is what goes.
        TextReplace(first.child<rt::TextField>("time_txt"), retryText("newgame_bad_end"))
            .replace({{"PP", daily.chapter()}});
        gem_->replace({{"NNN", manager->gem()}});
    } else {
        // No run to lose: the texts say so instead of showing their keys.
        first.child<rt::TextField>("time_txt").setText(retryText("newgame_no_progress"));
        first.child<rt::TextField>("gem_txt").setText(retryText("newgame_no_gems"));
    }
    // Runs before the loop below, which reads the flags as this call leaves them. The tool number
    // is both the index of the flag and the suffix of the icon, starting at 2.
    daily.checkCommandUnlock();
    for (int tool = 2; tool <= Pro::COMMAND_COUNT; ++tool) {
        first.child("command" + std::to_string(tool)).setVisible(daily.command_kaihou_flags[tool]);
    }
    SoundMaster::playSE(SoundMaster::SE_LUPE);
    showOnly(*dialog_);
    step = 1;
}

void RestartCheck::showOnly(rt::MovieClip& shown) {
    for (rt::MovieClip* clip : {dialog_, check_, check2_}) clip->setVisible(clip == &shown);
    shown.setPosition(0, 0);
    // The clip's own timeline has to stop at the end of its opening, because my_loop takes no
    // button while one of the three clips is playing.
    shown.gotoAndPlay(2);
}

void RestartCheck::addEvent() {
    Base_pop::addEvent();
    // The value is captured by copy, since the listener runs after this function has returned. The
    // dialogs share the two values, so my_loop needs step to know what a go-on means.
    const auto latch = [this](rt::MovieClip& button, int value) {
        main->myClickManager->addEventListener(button, {this, [this, value] { button_ = value; }});
    };
    latch(dialog_->child("newgame.newgame_btn"), GO_ON);
    latch(dialog_->child("newgame.close_btn"), CANCEL);
    latch(check_->child("dialog.ok_btn"), GO_ON);
    latch(check_->child("dialog.ng_btn"), CANCEL);
    latch(check2_->child("newgame.newgame_btn"), GO_ON);
    latch(check2_->child("newgame.close_btn"), CANCEL);
}

void RestartCheck::play_loop() {
    Base_pop::play_loop();
    // A tap that this frame did not take, during an opening for one, is dropped.
    button_ = 0;
}

bool RestartCheck::my_loop() {
    if (Base_pop::my_loop()) return true;
    for (const rt::MovieClip* clip : {dialog_, check_, check2_}) {
        if (clip->isPlaying()) return true;
    }
    if (button_ == CANCEL) {
        SoundMaster::playSE(SoundMaster::SE_CANCEL);
        _stop();
        return true;
    }
    if (button_ != GO_ON) return false;
    if (step < 3) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // Reads step before it is raised: at 1 it opens check_ and step becomes 2, at 2 it opens
        // check2_ and step becomes 3, and a go-on at 3 passes this block and starts the new game.
        showOnly(step == 1 ? *check_ : *check2_);
        ++step;
        return true;
    }
    manager->daily->retryNewGame(DailyData::NORMAL_MODE);
    main->sceneController->toScene(Registry::scene("TitleScene"));
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    return true;
}

void RestartCheck::_remove() {
    for (TextReplace* text : {time_.get(), gem_.get()}) {
        if (text) text->_remove();
    }
    // These pointers do not own the clips, so they are cleared and not deleted.
    dialog_ = check_ = check2_ = nullptr;
    Base_pop::_remove();
}
