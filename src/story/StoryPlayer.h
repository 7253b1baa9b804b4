#pragma once

#include "shell/IFStoryPlayer.h"
#include "shell/standin/StandInPop.h"
#include "state/StatusManager.h"

/// Plays the opening or a chapter's story. A stand-in so far.
class StoryPlayer : public StandInPop, public IFStoryPlayer {
public:
    StoryPlayer() : StandInPop("StoryPlayer", "ストーリー") {}

    int storyType() const override { return type; }
    bool storyComplete() const override { return isComplete; }

    void setup(int /*chapter*/, int storyType, bool /*replay*/ = false) {
        type = storyType;
        isComplete = false;
    }

    int type = 0;
    bool isComplete = false;

private:
    void onOk() override {
        isComplete = true;
        if (type != TYPE_OP) return;
        manager->daily->setOpFlg(1);
        manager->archives->setOpFlg(1);
        manager->_save("OP再生しました");
    }
};
