/*
 * Plays the day's opening animation through once and closes on its last frame, with sounds set off
 * by frame number. setup comes before _start, since it fills the letter and the caption that the
 * animation shows. my_loop returns true throughout, so the popup does not report itself idle while
 * it plays.
 */
#include "story/DayBreak.h"

#include <algorithm>
#include <string>

#include "media/SoundMaster.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "state/StatusManager.h"
#include "story/Letter.h"

DayBreak::DayBreak() : Base_pop("DayBreak"), animation(child("animation")), letter(child<Letter>("animation.letter")) {
    animation.mouseChildren = false;
    animation.gotoAndStop(1);
    // The signboard turns to open as the shutter reaches the top.
    animation.addFrameScript(OPENING_FRAME, [this] { animation.child("shutter.kanban").gotoAndPlay(2); });
}

void DayBreak::setup(const ChapterMission& mission) {
    const DailyData& daily = *manager->daily;
    letter.setChapterData(&mission);
    letter.child<rt::TextField>("message.timelimit_txt")
        .setText(std::to_string(std::min(daily.time_limit(), MAX_SHOWN)));
    animation.gotoAndStop(1);
    animation.child("shutter.kanban").gotoAndStop(1);
    // The count is one behind the day shown: 0 gives frame 1, and 120 is held at frame 99.
    animation.child("telop.chapter_mc").gotoAndStop(std::min(daily.chapterDayCount() + 1, MAX_SHOWN));
}

void DayBreak::_start() {
    if (isStart) return;
    Base_pop::_start();
    soundedFrame_ = 0;
    animation.gotoAndPlay(1);
}

bool DayBreak::my_loop() {
    if (Base_pop::my_loop()) return true;
    const int frame = animation.currentFrame();
    // The loop can meet the same frame more than once, and remembering it keeps the sounds from
    // repeating. The 0 set in _start matches no frame, so a replay sounds again.
    if (frame != soundedFrame_) {
        soundedFrame_ = frame;
        SoundMaster& sound = *main->soundMaster;
        if (frame == LANDING_FRAME) sound.playSE(SoundMaster::SE_E2);
        if (frame == OPENING_FRAME) {
            sound.playSE(SoundMaster::SE_E2);
            sound.playSE(SoundMaster::SE_E4);
        }
    }
    if (frame >= animation.totalFrames()) _stop();
    return true;
}

void DayBreak::_remove() {
    if (isRemoved()) return;
    letter._remove();
    Base_pop::_remove();
}
