#pragma once

#include "shell/IFStoryPlayer.h"
#include "story/PlainPop.h"

/// Plays the opening or a chapter's story. The scene acts on its completion: the opening leads to the map, a
/// chapter's story to the next chapter.
class StoryPlayer : public PlainPop, public IFStoryPlayer {
public:
    StoryPlayer() : PlainPop("StoryPlayer", "ストーリー") { setButtons("つぎへ"); }

    int storyType() const override { return type; }
    bool storyComplete() const override { return isComplete; }

    void setup(int chapter, int storyType, bool replay = false);

    int type = 0;
    bool isComplete = false;

private:
    void onOk() override;

    bool replay_ = false;
};
