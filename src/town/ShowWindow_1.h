#pragma once

#include "town/ShowWindow.h"

/// The display window as the shop's layout places it: a cabinet of two rows of three slots, `item_1`..`item_6`,
/// behind glass, whose backdrop `haikei` and `glass` take the shop's frame.
class ShowWindow_1 : public ShowWindow {
public:
    ShowWindow_1();

    rt::MovieClip& art;
    rt::MovieClip& haikei;
    rt::MovieClip& glass;
};
