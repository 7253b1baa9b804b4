/*
 * Runs the curtain's timeline: it waits hidden off stage until close centres and plays it, and the
 * script on OPENED_FRAME stops the inner clip and detaches the curtain from its parent.
 */
#include "shell/Loading.h"

#include "shell/Main.h"

namespace {

constexpr int PLAIN_LOOK = 1;
constexpr int ADVERT_LOOK = 2;
constexpr double OFF_STAGE_X = -3000;

}  // namespace

Loading::Loading() : MovieClip("Loading") {
    setVisible(false);
    setX(OFF_STAGE_X);
    addFrameScript(OPENED_FRAME, [this] {
        cm_inter.stop();
        removeFromParent();
    });
}

void Loading::close(bool advertLook) {
    _in.gotoAndStop(advertLook ? ADVERT_LOOK : PLAIN_LOOK);
    advertLook ? cm_inter.play() : cm_inter.stop();
    setVisible(true);
    setPosition(Main::stageWidth / 2.0, Main::stageHeight / 2.0);
    gotoAndPlay(CLOSING_FRAME);
}
