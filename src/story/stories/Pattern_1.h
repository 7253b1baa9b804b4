#pragma once

#include "story/IFStoryMC.h"

/// The story of a cleared chapter: a knock, the parcel with the reward and the chapter's message, a second knock,
/// the next mission's letter and its funds, and the door.
class Pattern_1 : public IFStoryMC {
public:
    Pattern_1() : Pattern_1("Pattern_1", 2, {"tap", "tap2", "don2"}) {}

    void setup(int chapter, bool replay) override;
    void start() override;
    bool my_loop() override { return movieStep(steps_); }

protected:
    Pattern_1(std::string_view manifestName, int startFrame, std::vector<const char*> tapMarks);

private:
    int startFrame_;
    MovieSteps steps_;
};
