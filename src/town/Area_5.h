#pragma once

#include "town/AbstructArea.h"

/// The black market: its people have landing points of their own, and its door opens on the ending after chapter 30.
class Area_5 : public AbstructArea {
public:
    Area_5();

    rt::TweenPtr playerJump(int index) override;
    rt::TweenPtr playerJumpAlbeitNPC() override;
    void setChapterLv(int chapter) override;
    void addEvent() override;

    /// From this chapter on the door stands open.
    static constexpr int DOOR_OPEN_CHAPTER = 31;
};
