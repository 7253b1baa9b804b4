#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Placement.h"
#include "platform/tween/Easing.h"

namespace rt {

class MovieClip;
class TweenEngine;

/// An animation, built with the functions of rt::tween and playable any number of times. The engine holds it while
/// it plays; it holds no object that it animates, and a step whose object has gone does nothing.
class Tween : public Object {
public:
    /// Plays from the start, on the runtime's engine or a given one. Steps that take no time run at once.
    void play();
    void play(TweenEngine& engine);
    /// Leaves everything as it stands.
    void stop();
    /// Jumps to the end, running every remaining step. An endless loop ends with its present pass.
    void skip();
    bool isPlaying() const { return playing_; }

    /// The name by which the engine finds the tween while it plays. A step of a group is not found by itself.
    std::string id;

    /// One advance of a playing tween. A call step may stop or restart the tween, which ends the advance.
    struct Pass {
        const Tween& root;
        unsigned run;
        bool interrupted() const { return root.run_ != run; }
        /// Later plays count higher, whichever tween they play.
        std::uint64_t play() const { return root.play_; }
    };
    /// Goes back to the start.
    virtual void rewind() = 0;
    /// Moves on by `seconds`. Once the end is reached, returns the seconds left over.
    virtual std::optional<double> advance(double seconds, const Pass& pass) = 0;

protected:
    /// Makes the play the one that moves the property, unless a later play has it already. Says whether it has.
    static bool takeProperty(DisplayObject& object, DisplayObject::Property property, std::uint64_t play);
    static bool holdsProperty(const DisplayObject& object, DisplayObject::Property property, std::uint64_t play);

private:
    friend class TweenEngine;

    void advanceTo(double nowMs);

    bool playing_ = false;
    unsigned run_ = 0;
    std::optional<unsigned> advancingRun_;
    bool skipAsked_ = false;
    double lastMs_ = 0;
    std::uint64_t play_ = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

namespace tween {

/// From wherever the object stands when the step begins. `visible` is set at the beginning when true, else at the end.
TweenPtr to(DisplayObject& object, const Placement& end, double seconds, Easing easing = ease::linear);
/// Along a quadratic Bézier curve; a property without a control value moves straight.
TweenPtr bezier(DisplayObject& object, const Placement& end, const Placement& control, double seconds,
                Easing easing = ease::linear);
/// At once.
TweenPtr set(DisplayObject& object, const Placement& values);
/// Calls `update` with the eased progress, last with 1, for values that are no display properties.
TweenPtr progress(Object& owner, double seconds, Easing easing, std::function<void(double)> update);

TweenPtr wait(double seconds);
TweenPtr call(Object& owner, std::function<void()> function);
TweenPtr gotoAndPlay(MovieClip& clip, int frame);
TweenPtr gotoAndStop(MovieClip& clip, int frame);

TweenPtr serial(std::vector<TweenPtr> steps);
TweenPtr parallel(std::vector<TweenPtr> steps);
/// Repeats until it is stopped.
TweenPtr loop(TweenPtr body);
/// Gives a tween its id and returns it.
TweenPtr named(std::string id, TweenPtr tween);

/// The point at `t` of the quadratic Bézier curve from `from` to `to`.
template <class Value>
Value quadratic(Value from, Value control, Value to, double t) {
    return from * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + to * (t * t);
}

}  // namespace tween
}  // namespace rt
