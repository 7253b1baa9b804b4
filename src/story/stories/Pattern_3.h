#pragma once

#include "story/IFStoryMC.h"

/// The story of the last chapter: no parcel and no dialog, only the letter that sends the player on to the black
/// market.
class Pattern_3 : public IFStoryMC {
public:
    Pattern_3();

    void setup(int chapter, bool replay) override;
    void start() override;
    bool my_loop() override;
};
