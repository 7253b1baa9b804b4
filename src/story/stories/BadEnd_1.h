#pragma once

#include "story/IFStoryMC.h"

/// The bad end: the deadline has passed, a knock, and the letter that ends the business. It opens no dialog; its
/// host shows the game-over card once it is done.
class BadEnd_1 : public IFStoryMC {
public:
    BadEnd_1() : IFStoryMC("BadEnd_1") {}

    /// May run again: it plays from frame 2 with its opening sound each time.
    void start() override;
    bool my_loop() override;

    int knock_step = 0;
};
