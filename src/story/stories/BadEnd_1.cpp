/*
 * Plays the clip from frame 2 and, each time it stands still, waits for button_flg before moving
 * on.
 */
#include "story/stories/BadEnd_1.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"

namespace {

/// The knock starts here and stops at the next tap.
constexpr int KNOCK_FRAME = 71;

}  // namespace

void BadEnd_1::start() {
    main->soundMaster->stopBGM();
    gotoAndPlay(2);
    child("knock").setVisible(false);
    child("knock").stop();
    SoundMaster::playSE(SoundMaster::SE_G3);
}

bool BadEnd_1::my_loop() {
    const int f = currentFrame();
    if (f == totalFrames()) return false;
    // knock_step remembers the knock until the clip next resumes, which may be frames later.
    if (f == KNOCK_FRAME) knock_step = 1;
    if (!isPlaying() && button_flg) {
        button_flg = 0;
        // Steps past the frame it stopped on: a stop on 80 resumes at 81.
        gotoAndPlay(f + 1);
        if (knock_step == 1) {
            knock_step = 0;
            child("knock").setVisible(false);
            child("knock").stop();
            main->soundMaster->stopSEAll();
        }
    }
    return true;
}
