#pragma once

#include "story/stories/Pattern_1.h"

/// The story of every sixth chapter: the chapter story with a longer ending at the door.
class Pattern_2 : public Pattern_1 {
public:
    Pattern_2() : Pattern_1("Pattern_2", 1, {"tap", "tap2", "don1"}) {}
};
