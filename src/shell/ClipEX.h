#pragma once

#include "platform/display/MovieClip.h"
#include "shell/GamePart.h"

/// The base of display parts that are timeline clips.
class ClipEX : public rt::MovieClip, protected GamePart {
public:
    using MovieClip::MovieClip;

    /// Stops every clip below the part and empties it. Its owner takes it off the parent.
    virtual void _remove();
};
