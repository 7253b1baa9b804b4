#pragma once

#include "shell/standin/StandInPop.h"

/// The bag, the special items and the catalogue shelf. A stand-in so far.
class MyStorage : public StandInPop {
public:
    MyStorage() : StandInPop("MyStorage", "倉庫") {}

    void setup(PopManager& opener) { pm = &opener; }
};
