#pragma once

#include <memory>

#include "shell/Base_pop.h"
#include "shell/IFStoryPlayer.h"

class IFStoryMC;
class SPItemData;

/// Plays one story movie: the opening, the story of a cleared chapter, or a replay of either from the letter. The
/// owner acts on its completion: the opening leads to the map, a chapter's story to the next chapter.
class StoryPlayer : public Base_pop, public IFStoryPlayer {
public:
    StoryPlayer();

    int storyType() const override { return type; }
    bool storyComplete() const override { return isComplete(); }
    bool getDialogsReady(double budgetMs) override;

    /// Builds the movie and stands it on its first frame; `chapter` is the cleared chapter, or 0 for the opening.
    /// A type other than TYPE_STORY and TYPE_OP throws std::invalid_argument.
    void setup(int chapter, int movieType, bool replay = false);
    void _start() override;
    void _stop() override;
    void play_loop() override;
    void frameEnd() override;
    void _remove() override;
    /// Half a second to black, then closes.
    void playFadeOut();

    bool isComplete() const { return complete_flg_ != 0; }
    bool isReplayMode() const { return replayMode; }
    /// The movie of the last setup, none once it was released.
    IFStoryMC* movie() const { return movie_.get(); }
    const SPItemData* reward() const { return reward_; }

    int type = 0;

protected:
    void addEvent() override;
    bool my_loop() override;

private:
    void finish();
    void releaseMovie();

    rt::MovieClip* skip_btn;
    std::shared_ptr<IFStoryMC> movie_;
    bool hajimete = false;
    bool replayMode = false;
    int complete_flg_ = 0;
    const SPItemData* reward_ = nullptr;
    int skip_flg_ = 0;
};
