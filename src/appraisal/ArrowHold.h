#pragma once

/// A held page or strip arrow. A press notes the direction and the time; a release soon after it is one step, and
/// holding on repeats the step by frame count, each repeat moving the noted time on by the tap window.
///
///     hold.press(ArrowHold::NEXT);          // in the press handler
///     hold.release();                       // in the release and slide-off handlers; answers a step or 0
///     if (const int step = hold.tick()) ... // once a frame, in the host's own logic
class ArrowHold {
public:
    static constexpr int PREV = -1;
    static constexpr int NEXT = 1;
    /// A release sooner than this after the press, or after the last repeat, is a step of its own.
    static constexpr double TAP_MS = 150;
    /// The book arrows repeat on every 4th counted frame; the shop's category strip on every 2nd.
    static constexpr int BOOK_REPEAT_FRAMES = 4;
    static constexpr int STRIP_REPEAT_FRAMES = 2;

    explicit ArrowHold(int repeatFrames = BOOK_REPEAT_FRAMES) : repeatFrames_(repeatFrames) {}

    void press(int direction);
    /// Ends the hold. Answers the direction when it counts as a tap, else 0.
    int release();
    /// Ends the hold without a step, as when the pointer leaves the window.
    void cancel() { direction_ = 0; }
    /// Counts one frame of the hold. Answers the direction on each repeat, else 0.
    int tick();

    bool isHeld() const { return direction_ != 0; }
    int direction() const { return direction_; }

private:
    const int repeatFrames_;
    int direction_ = 0;
    double referenceMs_ = 0;
    int frames_ = 0;
};
