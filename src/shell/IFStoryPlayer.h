#pragma once

/// What the scene base asks of the story player, which story/ builds.
class IFStoryPlayer {
public:
    static constexpr int TYPE_STORY = 1;
    static constexpr int TYPE_OP = 3;

    virtual ~IFStoryPlayer() = default;

    /// TYPE_STORY or TYPE_OP.
    virtual int storyType() const = 0;
    /// The story ran to its end or was skipped.
    virtual bool storyComplete() const = 0;
    /// On a frame with time to spare, makes ahead a part of the dialogs that the movie will open. False once nothing
    /// is left to make.
    virtual bool getDialogsReady(double /*budgetMs*/) { return false; }
};
