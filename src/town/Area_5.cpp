/*
 * Sends the player to points placed in the clip itself instead of computing a spot beside each
 * person, and works a door whose look follows the chapter and whose taps go to the scene.
 */
#include "town/Area_5.h"

#include "platform/display/MovieClip.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/Utility.h"
#include "town/NPC_MC.h"
#include "town/TownScene.h"

Area_5::Area_5() : AbstructArea(5) {
    rt::MovieClip& here = view().child("here_mc");
    here.stop();
    here.setVisible(false);
    here.mouseChildren = false;
    view().child("door").mouseChildren = false;
}

rt::TweenPtr Area_5::playerJump(int index) {
    // The clip must hold a point for each index passed in: index 2 looks up "pt_2".
    const rt::DisplayObject& point = view().child<rt::DisplayObject>("pt_" + std::to_string(index));
    return createJumpTween({point.x(), point.y()});
}

rt::TweenPtr Area_5::playerJumpAlbeitNPC() {
    return createJumpTween(beside(*albeit, false));
}

void Area_5::setChapterLv(int chapter) {
    AbstructArea::setChapterLv(chapter);
    const bool open = chapter >= DOOR_OPEN_CHAPTER;
    // Chapter 30 gives frame 1 with the marker hidden and stopped; chapter 31 gives frame 2 with
    // it playing.
    view().child("door").gotoAndStop(open ? 2 : 1);
    rt::MovieClip& here = view().child("here_mc");
    here.setVisible(open);
    open ? here.play() : here.stop();
}

void Area_5::addEvent() {
    AbstructArea::addEvent();
    if (!scene) return;
    TownScene& owner = *scene;
    for (const char* part : {"door", "here_mc"}) {
        rt::DisplayObject& target = view().child(part);
        main->myClickManager->addEventListener(target, {this, [&owner] { owner._door_tap(); }});
        main->myClickManager->setDownMeido(target, 0);
    }
}
