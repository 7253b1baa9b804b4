/*
 * Hides and rewinds the letter on setup, then plays from frame 1 with two tap marks.
 */
#include "story/stories/Pattern_3.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "story/Letter.h"

Pattern_3::Pattern_3() : IFStoryMC("Pattern_3") {
    // Stays null if the clip has no Letter at this path.
    _letter = dynamic_cast<Letter*>(findChild("tegami.letter"));
}

void Pattern_3::setup(int chapter_, bool replay_) {
    IFStoryMC::setup(chapter_, replay_);
    child("tegami").setVisible(false);
    child("tegami").gotoAndStop(1);
}

void Pattern_3::start() {
    IFStoryMC::start();
    main->soundMaster->stopBGM();
    gotoAndPlay(1);
}

bool Pattern_3::my_loop() {
    static const MovieSteps steps{.tapMarks = {"tap", "tap2"}};
    return movieStep(steps);
}
