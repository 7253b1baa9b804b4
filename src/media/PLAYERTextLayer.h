#pragma once

#include "media/TextLayer.h"

/// The box in which the player thinks aloud.
class PLAYERTextLayer : public TextLayer {
public:
    PLAYERTextLayer() : TextLayer("PLAYERTextLayer", "talkDialog", "in_txt") {}

    void playText(std::string_view line) { playLine(line); }
    /// The box, which hosts may move.
    rt::MovieClip& talkDialog() const { return *dialog(); }
};
