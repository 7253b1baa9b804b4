#pragma once

#include "shell/standin/StandInPop.h"

/// The share text with the buttons of the other apps. A stand-in so far.
class Share : public StandInPop {
public:
    Share() : StandInPop("Share", "シェア") {}

    void setup(const std::string& text) { setMessage(text); }
};
