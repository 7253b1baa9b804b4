#include "story/stories/Pattern_0.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "story/Letter.h"

Pattern_0::Pattern_0() : IFStoryMC("Pattern_0") {
    _letter = &child<Letter>("letter.letter");
}

void Pattern_0::setup(int, bool replay_) {
    IFStoryMC::setup(0, replay_);
    child("letter").setVisible(false);
    child("letter").gotoAndStop(1);
}

void Pattern_0::start() {
    IFStoryMC::start();
    main->soundMaster->stopBGM();
    gotoAndPlay(1);
}

bool Pattern_0::my_loop() {
    // After the funds the opening waits for a tap of its own; after the reward it plays on at once.
    static const MovieSteps steps{.tapMarks = {"tap"}, .playsOnAfterFund = false, .idleOnReward = true};
    return movieStep(steps);
}
