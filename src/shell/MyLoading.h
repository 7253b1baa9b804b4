#pragma once

#include "platform/display/MovieClip.h"

/// A loading sign that fades in and waits. Played on from there, it fades out and takes itself off its parent.
class MyLoading : public rt::MovieClip {
public:
    MyLoading() : MovieClip("MyLoading") {
        addFrameScript(totalFrames(), [this] { removeFromParent(); });
    }
};
