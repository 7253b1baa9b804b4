#pragma once

#include "story/IFStoryMC.h"

/// The opening: knocking at the door, the first mission letter and its funds, the parcel of the loupe and the
/// catalogue, and the door opening onto the town.
class Pattern_0 : public IFStoryMC {
public:
    Pattern_0();

    /// Always the opening's chapter 0, whatever the host passes, so that the letter shows the first mission.
    void setup(int chapter, bool replay) override;
    void start() override;
    bool my_loop() override;
};
