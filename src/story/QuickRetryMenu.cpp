/*
 * A tap on either button only stores a value in button_, and my_loop acts on it from the frame
 * loop. Yes restarts the chapter in the daily data and moves to the map scene, while no closes the
 * popup. The opening tween stays in open_, so that another start or the removal can stop it.
 */
#include "story/QuickRetryMenu.h"

#include "media/SoundMaster.h"
#include "media/TextReplace.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/StatusManager.h"
#include "story/RetryTexts.h"

QuickRetryMenu::QuickRetryMenu() : Base_pop("QuickRetryMenu") {
    rt::TextField& question = child<rt::TextField>("dialog.chapter_txt");
    question.setText(retryText("quick_question"));
    chapter_ = std::make_unique<TextReplace>(question);
    child<rt::TextField>("dialog.note_txt").setText(retryText("quick_note"));
    setDummySprite();
}

QuickRetryMenu::~QuickRetryMenu() = default;

void QuickRetryMenu::setup() {
    chapter_->replace({{"XX", manager->daily->chapter()}});
}

void QuickRetryMenu::_start() {
    Base_pop::_start();
    rt::DisplayObject& dialog = child<rt::DisplayObject>("dialog");
    rt::DisplayObject& bg = child<rt::DisplayObject>("bg");
    dialog.setScaleX(0.1);
    dialog.setScaleY(0.1);
    bg.setAlpha(0);
    using namespace rt::tween;
    // An earlier tween is stopped first, or two would drive the same scale and alpha. The dialog
    // waits 0.1 s and grows for 0.3 s, so the opening lasts 0.4 s, twice as long as the backdrop's
    // fade.
    if (open_) open_->stop();
    open_ = parallel({to(bg, {.alpha = 0.7}, 0.2),
                      serial({wait(0.1), to(dialog, {.scaleX = 1, .scaleY = 1}, 0.3, rt::ease::backOut)})});
    open_->play();
}

void QuickRetryMenu::addEvent() {
    Base_pop::addEvent();
    main->myClickManager->addEventListener(child("dialog.yes_btn"), {this, [this] { button_ = YES; }});
    main->myClickManager->addEventListener(child("dialog.no_btn"), {this, [this] { button_ = NO; }});
}

void QuickRetryMenu::play_loop() {
    Base_pop::play_loop();
    // A tap that this frame did not take is dropped.
    button_ = 0;
}

bool QuickRetryMenu::my_loop() {
    if (Base_pop::my_loop()) return true;
    if (button_ == NO) {
        SoundMaster::playSE(SoundMaster::SE_CANCEL);
        _stop();
        return true;
    }
    if (button_ != YES) return false;
    manager->daily->startDaily(DailyData::START_CHAPTER);
    // Comes after startDaily, so that the flag ends at 1 whatever the restart does to it.
    // StoryPlayer::finish sets the same flag once the opening has been shown.
    manager->daily->setOpFlg(1);
    main->sceneController->toScene(Registry::scene("MapScene"));
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    return true;
}

void QuickRetryMenu::_remove() {
    if (open_) open_->stop();
    if (chapter_) chapter_->_remove();
    Base_pop::_remove();
}
