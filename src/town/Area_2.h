#pragma once

#include "town/AbstructArea.h"

/// The city. Its signboards stand on the pavement for show and take no touches; only the buildings lead in.
class Area_2 : public AbstructArea {
public:
    Area_2();

    rt::TweenPtr playerJump(int index) override;
    rt::TweenPtr playerJumpAlbeitNPC() override;
};
