/*
 * Connects the clip's letter, message and present to the base class, then resets and starts the
 * movie. Variants differ only in clip name, start frame and tap marks.
 */
#include "story/stories/Pattern_1.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "story/Letter.h"

Pattern_1::Pattern_1(std::string_view manifestName, int startFrame, std::vector<const char*> tapMarks)
    : IFStoryMC(manifestName), startFrame_(startFrame), steps_{.tapMarks = std::move(tapMarks)} {
    _letter = &child<Letter>("tegami.letter");
    _sentence = &child("nimotu.message.sentence");
    present_mc = &child("nimotu.present_mc");
}

void Pattern_1::setup(int chapter_, bool replay_) {
    IFStoryMC::setup(chapter_, replay_);
    child("tegami").setVisible(false);
    child("tegami").gotoAndStop(1);
    // Frames count from 1, so chapter 0 shows frame 1 and chapter 3 frame 4.
    child("chapter_mc").gotoAndStop(chapter + 1);
}

void Pattern_1::start() {
    IFStoryMC::start();
    main->soundMaster->stopBGM();
    gotoAndPlay(startFrame_);
}
