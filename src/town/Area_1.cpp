/*
 * For every person, Albeit's figure included, beside() gets false, so the side never depends on
 * where that person stands.
 */
#include "town/Area_1.h"

#include "platform/display/MovieClip.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/Utility.h"
#include "town/NPC_MC.h"
#include "town/TownScene.h"

Area_1::Area_1() : AbstructArea(1) {}

rt::TweenPtr Area_1::playerJump(int index) {
    return createJumpTween(beside(*npc[index], false));
}

rt::TweenPtr Area_1::playerJumpAlbeitNPC() {
    return createJumpTween(beside(*albeit, false));
}
