#pragma once

#include "town/AbstructArea.h"

/// The harbour: the player lands on the inner side of whoever it talks to.
class Area_3 : public AbstructArea {
public:
    Area_3();

    rt::TweenPtr playerJump(int index) override;
    rt::TweenPtr playerJumpAlbeitNPC() override;
};
