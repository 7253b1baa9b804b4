#pragma once

namespace rt {
class DisplayObject;
}

/// What a desk that runs the examination tools tells them: the shop's desk and the owned-item scene each implement
/// it, and each keeps its own frame around ExamDesk's steps.
class DeskHost {
public:
    /// The object whose click is a tap on the item: the item view itself, or a touch zone over it.
    virtual rt::DisplayObject& itemTouchTarget() = 0;
    /// Whether a move of the pointer counts while the hand is held; the shop's desk ignores such moves.
    virtual bool takesMovesWithHand() const { return true; }
    /// The hand has tapped the item, in the frame's tool step (the shop's first lesson moves on).
    virtual void onHandTap() {}
    /// Once the host is removed, a change of tool leaves the art alone.
    virtual bool isHostRemoved() const = 0;

protected:
    ~DeskHost() = default;
};
