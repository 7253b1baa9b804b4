#pragma once

#include "platform/display/Sprite.h"
#include "shell/GamePart.h"

/// The base of display parts that are plain containers.
class SpriteEX : public rt::Sprite, protected GamePart {
public:
    /// Takes the part off its parent, stops every clip below it and empties it.
    virtual void _remove();
};
