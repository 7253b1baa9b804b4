#pragma once

#include "town/AbstructArea.h"

/// The nobles' street: the player lands left of persons 2 and 3, and on the inner side of person 1.
class Area_4 : public AbstructArea {
public:
    Area_4();

    rt::TweenPtr playerJump(int index) override;
    rt::TweenPtr playerJumpAlbeitNPC() override;
};
