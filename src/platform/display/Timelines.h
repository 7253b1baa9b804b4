#pragma once

#include <vector>

#include "platform/Object.h"

namespace rt {

class MovieClip;

/// The clips that the frame loop has to look at: those that play or have a frame script waiting.
class Timelines {
public:
    void enlist(MovieClip& clip);
    void advance();
    void runScripts();

private:
    std::vector<Weak<MovieClip>> clips_;
};

}  // namespace rt
