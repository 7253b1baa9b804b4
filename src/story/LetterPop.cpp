/*
 * Shows the mission letter with an opening animation and a numbered console that replays stories.
 * setup fills the letter, _start sets the animation and the console's slide going, and the click
 * handlers merely set flags. my_loop acts on those flags, and frameEnd clears them, so a click
 * made while a replay holds the loop is dropped.
 */
#include "story/LetterPop.h"

#include <algorithm>

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/BasicScene.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/ChapterMission.h"
#include "state/StatusManager.h"
#include "story/Letter.h"
#include "story/StoryPlayer.h"

namespace tween = rt::tween;

LetterPop::LetterPop()
    : Base_pop("LetterPop"), dialog(child("dialog")), console(child("console")), letter(child<Letter>("dialog._in")) {
    // The dimmed map behind stays as it is: the popup lays no blocker of its own.
    for (const char* still : {"bg", "dialog._in", "dialog.futou", "dialog.sankaku", "dialog.sankaku2"}) {
        rt::MovieClip& part = child(still);
        part.mouseEnabled = false;
        part.mouseChildren = false;
    }
    for (int k = 0; k < BUTTONS; ++k) {
        reminder_buttons[k] = &console.child("reminder_" + std::to_string(k + 1));
        reminder_buttons[k]->mouseChildren = false;
    }
    for (int k = 0; k < PAGES; ++k) dots[k] = &console.child("dot" + std::to_string(k + 1));
    dialog.gotoAndStop(1);
}

void LetterPop::setup(const ChapterMission& mission) {
    letter.setChapterData(&mission);
    // Frame 2 of the envelope parts goes with a letter without targets and frame 1 with one that
    // has them, matching the face that setChapterData picks.
    const int variant = mission.targets.empty() ? 2 : 1;
    for (const char* part : {"dialog.sankaku2", "dialog.futou", "dialog.letter_package"}) {
        child(part).gotoAndStop(variant);
    }
    // Must come after setChapterData, which puts the whole limit into the same field. With 120
    // days left it shows 99.
    letter.child<rt::TextField>("message.timelimit_txt")
        .setText(std::to_string(std::min(manager->daily->nokoriDays(), MAX_DAYS_SHOWN)));
}

void LetterPop::_start() {
    if (isStart) return;
    Base_pop::_start();
    SCENE_BGM = myScene ? myScene->sceneBgm() : "";
    fillConsole();
    step = 1;
    // Forgets the last frame handled, so a reopened letter sounds again from its start.
    soundedFrame_ = 0;
    dialog.gotoAndPlay(2);
    console.setY(CONSOLE_FROM_Y);
    // An earlier slide still running would move the console against the new one.
    if (consoleIn_) consoleIn_->stop();
    consoleIn_ = tween::to(console, {.y = CONSOLE_Y}, CONSOLE_SECONDS, rt::ease::backOut);
    consoleIn_->play();
}

void LetterPop::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(console.child("close_btn"), {this, [this] { close_flg = 1; }});
    for (int k = 0; k < BUTTONS; ++k) {
        clicks.addEventListener(*reminder_buttons[k], {this, [this, k] { number_flg = k + 1; }});
    }
    clicks.addEventListener(console.child("prev_btn"), {this, [this] { arrow_flg = -1; }});
    clicks.addEventListener(console.child("next_btn"), {this, [this] { arrow_flg = 1; }});
}

bool LetterPop::my_loop() {
    if (Base_pop::my_loop()) return true;

    // A running replay takes the loop: the letter's sounds and buttons wait, and this pass ends
    // here even when the replay has just been stopped.
    if (story_pop) {
        story_pop->play_loop();
        if (story_pop->isStart) {
            if (story_pop->isComplete()) {
                story_pop->_stop();
                if (!SCENE_BGM.empty()) main->soundMaster->playBGM(SCENE_BGM);
            }
            return true;
        }
    }

    // The sounds follow the clip up to its last frame, and step 2 then ends the check. The buttons
    // below answer in either step.
    if (step == 1) {
        letterSounds();
        if (dialog.currentFrame() >= dialog.totalFrames()) step = 2;
    }

    // One action at most per pass: closing wins over a number, and a number over an arrow.
    if (close_flg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        _stop();
    } else if (number_flg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        // On page 2, button 3 shows number 11 and gives 3 + 8 - 1, story 10.
        replay(number_flg + (page - 1) * BUTTONS - 1);
    } else if (arrow_flg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        page = std::clamp(page + arrow_flg, 1, pageCount());
        fillConsole();
    }
    return false;
}

void LetterPop::letterSounds() {
    const int frame = dialog.currentFrame();
    // The loop may find the clip on the same frame twice; without this check the sound would play
    // twice.
    if (frame == soundedFrame_) return;
    soundedFrame_ = frame;
    if (frame == SWISH_FRAME) SoundMaster::playSE(SoundMaster::SE_E13);
    if (frame == LANDING_FRAME) SoundMaster::playSE(SoundMaster::SE_E2);
    if (frame == UNFOLDED_FRAME) SoundMaster::playSE(SoundMaster::SE_E14);
}

void LetterPop::frameEnd() {
    close_flg = 0;
    number_flg = 0;
    arrow_flg = 0;
}

int LetterPop::pageCount() const {
    // Rounds up to whole pages: 8 chapters give (8 + 7) / 8 = 1 page and 9 give 2. Chapter 0 still
    // gives one page.
    const int reached = std::max(manager->daily->chapter(), manager->archives->maxRecordChapter());
    // Chapters beyond the last story add no numbers, so no pages either.
    return std::clamp((reached + BUTTONS - 1) / BUTTONS, 1, PAGES);
}

void LetterPop::fillConsole() {
    // Counted from the chapter reached, the story of the best chapter cleared stays hidden until the current
    // chapter passes it.
    const int reached = std::max(manager->daily->chapter(), manager->archives->maxRecordChapter());
    const int pages = pageCount();
    // The page is kept between openings while the chapter reached may change, so it is brought
    // back into range before it numbers the buttons.
    page = std::clamp(page, 1, pages);
    for (int k = 1; k <= BUTTONS; ++k) {
        const int n = k + (page - 1) * BUTTONS;
        rt::MovieClip& button = *reminder_buttons[k - 1];
        button.child<rt::TextField>("no_txt").setText(std::to_string(n));
        // Page 4 runs from 25 to 32, so its last button stays hidden however far the player has
        // come.
        button.setVisible(n <= reached && n <= LAST_NUMBER);
    }
    for (int k = 1; k <= PAGES; ++k) dots[k - 1]->gotoAndStop(k == page ? "on" : "off");
    console.child("prev_btn").setVisible(page > 1);
    console.child("next_btn").setVisible(page < pages);
}

void LetterPop::replay(int story) {
    if (!story_pop) story_pop = std::make_shared<StoryPlayer>();
    // Over every other part of the letter.
    addChild(story_pop);
    // Story 0 comes from button 1 on page 1 and needs the opening's own type.
    story > 0 ? story_pop->setup(story, StoryPlayer::TYPE_STORY, true)
              : story_pop->setup(0, StoryPlayer::TYPE_OP, true);
    story_pop->_start();
}

void LetterPop::_remove() {
    if (isRemoved()) return;
    if (consoleIn_) consoleIn_->stop();
    // The replay player is removed before its pointer is dropped, and the letter lets go of its
    // picture before the base class takes the popup apart.
    if (story_pop) story_pop->_remove();
    story_pop = nullptr;
    letter._remove();
    Base_pop::_remove();
}
