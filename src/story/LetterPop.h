#pragma once

#include "shell/standin/StandInPop.h"

class ChapterMission;

/// The mission letter. A stand-in so far.
class LetterPop : public StandInPop {
public:
    LetterPop() : StandInPop("LetterPop", "依頼書") {}

    void setup(const ChapterMission& /*mission*/) {}
};
