/*
 * The sign of the person's x picks the side, with 0 counted as not negative; Albeit's figure gets
 * true at any x.
 */
#include "town/Area_3.h"

#include "platform/display/MovieClip.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/Utility.h"
#include "town/NPC_MC.h"
#include "town/TownScene.h"

Area_3::Area_3() : AbstructArea(3) {}

rt::TweenPtr Area_3::playerJump(int index) {
    return createJumpTween(beside(*npc[index], npc[index]->x() < 0));
}

rt::TweenPtr Area_3::playerJumpAlbeitNPC() {
    return createJumpTween(beside(*albeit, true));
}
