/*
 * Only index 1 can get true from its x: at -50 it does, while index 2 at -50 still gets false.
 */
#include "town/Area_4.h"

#include "platform/display/MovieClip.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/Utility.h"
#include "town/NPC_MC.h"
#include "town/TownScene.h"

Area_4::Area_4() : AbstructArea(4) {}

rt::TweenPtr Area_4::playerJump(int index) {
    return createJumpTween(beside(*npc[index], index == 1 && npc[index]->x() < 0));
}

rt::TweenPtr Area_4::playerJumpAlbeitNPC() {
    return createJumpTween(beside(*albeit, true));
}
