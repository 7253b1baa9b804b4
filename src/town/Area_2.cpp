/*
 * The side handed to beside() follows the person's x: one at -120 gives true, one at 0 or 120
 * gives false, while Albeit's figure gets a fixed true.
 */
#include "town/Area_2.h"

#include "platform/display/MovieClip.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/Utility.h"
#include "town/NPC_MC.h"
#include "town/TownScene.h"

Area_2::Area_2() : AbstructArea(2) {
    kanbanEnabled = false;
    for (rt::MovieClip* kanban : _kanban) Utility::toEnabled(*kanban);
}

rt::TweenPtr Area_2::playerJump(int index) {
    return createJumpTween(beside(*npc[index], npc[index]->x() < 0));
}

rt::TweenPtr Area_2::playerJumpAlbeitNPC() {
    return createJumpTween(beside(*albeit, true));
}
