#pragma once

#include "town/AbstructArea.h"

/// The slums: the player lands left of whoever it talks to.
class Area_1 : public AbstructArea {
public:
    Area_1();

    rt::TweenPtr playerJump(int index) override;
    rt::TweenPtr playerJumpAlbeitNPC() override;
};
