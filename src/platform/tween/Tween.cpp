/*
 * Builds animations as trees of steps and drives them by the clock. The root turns the time since
 * its last advance into seconds and hands them down; a step returns nothing while it runs, or else
 * the seconds it did not use, which a serial group gives to its next step. A step has to be
 * rewound before its first advance. Call steps may stop or restart the root, so groups ask the
 * pass after each advance and leave their state alone once it is interrupted. Which play moves a
 * property is recorded on the display object.
 */
#include "platform/tween/Tween.h"

#include <limits>
#include <utility>

#include "platform/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/time/TimeSource.h"
#include "platform/tween/TweenEngine.h"

namespace rt {
namespace {

constexpr double FOREVER = std::numeric_limits<double>::infinity();

/// A stretch of time during which something is told how far along it is.
class Timed : public Tween {
public:
    // A negative length counts as 0. A step of 0 seconds ends on its first advance, before the
    // division by seconds_ is reached.
    Timed(double seconds, Easing easing) : seconds_(std::max(seconds, 0.0)), easing_(easing) {}

    void rewind() override {
        elapsed_ = 0;
        begun_ = false;
    }

    std::optional<double> advance(double seconds, const Pass& pass) override {
        // Beginning here and not in rewind lets a later step of a group read its start values when
        // its turn comes.
        if (!std::exchange(begun_, true)) begin(pass);
        elapsed_ += seconds;
        if (elapsed_ + TIME_TOLERANCE_MS / 1000 < seconds_) {
            update(easing_(elapsed_ / seconds_));
            return std::nullopt;
        }
        // The tolerance can end a step slightly early, hence the floor of 0. A 0.5 s step at 0.52
        // s leaves 0.02 s; in a skip the rest is infinite and so skips the steps that follow.
        const double left = std::max(elapsed_ - seconds_, 0.0);
        // Passes 1 itself, not the eased value, so the end is exact whatever the easing returns.
        update(1);
        end();
        return left;
    }

private:
    virtual void begin(const Pass&) {}
    virtual void update(double) {}
    virtual void end() {}

    double seconds_;
    Easing easing_;
    double elapsed_ = 0;
    bool begun_ = false;
};

class Progress final : public Timed {
public:
    Progress(Object& owner, double seconds, Easing easing, std::function<void(double)> update)
        : Timed(seconds, easing), owner_(&owner), update_(std::move(update)) {}

private:
    void update(double progress) override {
        if (!owner_) return;
        // The callback may let go of the owner, which has to last until the call returns.
        const auto held = owner_->keepAlive();
        update_(progress);
    }

    Weak<Object> owner_;
    std::function<void(double)> update_;
};

class Move final : public Timed {
public:
    Move(DisplayObject& object, const Placement& end, const Placement& control, double seconds, Easing easing)
        : Timed(seconds, easing), object_(&object), end_(end), control_(control) {}

private:
    void begin(const Pass& pass) override {
        if (!object_) return;
        play_ = pass.play();
        // A tween begun on a property that another one moves takes it over for good.
        for (std::size_t index = 0; index < Placement::NUMBERS.size(); ++index) {
            const Placement::Property& property = Placement::NUMBERS[index];
            start_.*property.value = (object_.get()->*property.get)();
            // The cast needs NUMBERS to keep the order of DisplayObject::Property.
            if (end_.*property.value) takeProperty(*object_.get(), static_cast<DisplayObject::Property>(index), play_);
        }
        // Visibility is taken for a false value too, though nothing changes yet: end() hides the
        // object only if no later play has taken it meanwhile.
        if (end_.visible && takeProperty(*object_.get(), DisplayObject::Property::Visible, play_) && *end_.visible) {
            object_->setVisible(true);
        }
    }

    void update(double progress) override {
        if (!object_) return;
        for (std::size_t index = 0; index < Placement::NUMBERS.size(); ++index) {
            const Placement::Property& property = Placement::NUMBERS[index];
            const std::optional<double>& to = end_.*property.value;
            // Checked per property and per update, so losing one property to a later play does not
            // stop the others.
            if (!to || !holdsProperty(*object_.get(), static_cast<DisplayObject::Property>(index), play_)) continue;
            const double from = *(start_.*property.value);
            const std::optional<double>& control = control_.*property.value;
            (object_.get()->*property.set)(control ? tween::quadratic(from, *control, *to, progress)
                                                   : std::lerp(from, *to, progress));
        }
    }

    void end() override {
        // An empty optional does not equal false, so an end without a visibility hides nothing.
        if (object_ && end_.visible == false &&
            holdsProperty(*object_.get(), DisplayObject::Property::Visible, play_)) {
            object_->setVisible(false);
        }
    }

    Weak<DisplayObject> object_;
    std::uint64_t play_ = 0;
    Placement start_;
    Placement end_;
    Placement control_;
};

class Serial final : public Tween {
public:
    explicit Serial(std::vector<TweenPtr> steps) : steps_(std::move(steps)) {}

    void rewind() override {
        current_ = 0;
        // The other steps are rewound in advance, each just before its turn.
        if (!steps_.empty()) steps_[0]->rewind();
    }

    std::optional<double> advance(double seconds, const Pass& pass) override {
        while (current_ < steps_.size()) {
            const std::optional<double> left = steps_[current_]->advance(seconds, pass);
            // Returns before current_ moves on, since a restart from within the step has already
            // rewound this group for the new run.
            if (!left || pass.interrupted()) return std::nullopt;
            seconds = *left;
            if (++current_ < steps_.size()) steps_[current_]->rewind();
        }
        return seconds;
    }

private:
    std::vector<TweenPtr> steps_;
    std::size_t current_ = 0;
};

class Parallel final : public Tween {
public:
    explicit Parallel(std::vector<TweenPtr> steps) : steps_(std::move(steps)) {}

    void rewind() override {
        ended_.assign(steps_.size(), false);
        for (const TweenPtr& step : steps_) step->rewind();
    }

    std::optional<double> advance(double seconds, const Pass& pass) override {
        double leastLeft = seconds;
        for (std::size_t index = 0; index < steps_.size(); ++index) {
            if (ended_[index]) continue;
            const std::optional<double> left = steps_[index]->advance(seconds, pass);
            // Comes before the write to ended_, which a restart has reset for the new run.
            if (pass.interrupted()) return std::nullopt;
            ended_[index] = left.has_value();
            // The group's rest is that of the step that ended last: rests of 0.05 and 0.02 give
            // 0.02. A running step counts as the full seconds and changes nothing.
            leastLeft = std::min(leastLeft, left.value_or(seconds));
        }
        return std::ranges::count(ended_, false) == 0 ? std::optional(leastLeft) : std::nullopt;
    }

private:
    std::vector<TweenPtr> steps_;
    std::vector<bool> ended_;
};

class Loop final : public Tween {
public:
    explicit Loop(TweenPtr body) : body_(std::move(body)) {}

    void rewind() override { body_->rewind(); }

    std::optional<double> advance(double seconds, const Pass& pass) override {
        // At most one round ends per frame: a long suspend is not made up for, and an empty body cannot spin.
        std::optional<double> left = body_->advance(seconds, pass);
        if (!left || pass.interrupted()) return std::nullopt;
        // Infinite seconds mean a skip, so the loop reports its end instead of starting another
        // round.
        if (seconds == FOREVER) return seconds;
        body_->rewind();
        // The rest goes into the next round only if this one used some time: a 1 s body at 0.99 s,
        // moved on by 0.016 s, starts again at 0.006 s. If that round ends too, its rest is
        // dropped.
        if (*left < seconds && *left < MAX_CARRY_SECONDS && body_->advance(*left, pass) && !pass.interrupted()) {
            body_->rewind();
        }
        return std::nullopt;
    }

private:
    static constexpr double MAX_CARRY_SECONDS = 0.25;

    TweenPtr body_;
};

}  // namespace

void Tween::play() {
    play(runtime().tweens());
}

void Tween::play(TweenEngine& engine) {
    static std::uint64_t plays = 0;
    // One counter serves all tweens and engines, so any two plays can be compared.
    play_ = ++plays;
    ++run_;
    playing_ = true;
    lastMs_ = runtime().time().nowMs();
    rewind();
    engine.add(shared(*this));
    // Advances by 0 ms, so the first step begins and reads its start values now, not at the next
    // frame.
    advanceTo(lastMs_);
}

bool Tween::takeProperty(DisplayObject& object, DisplayObject::Property property, std::uint64_t play) {
    std::uint64_t& holder = object.tweenPlays_[static_cast<std::size_t>(property)];
    // An equal number passes, so steps of one play can share a property: with holder 7, play 5 is
    // refused while 7 and 9 take it.
    if (holder > play) return false;
    holder = play;
    return true;
}

bool Tween::holdsProperty(const DisplayObject& object, DisplayObject::Property property, std::uint64_t play) {
    return object.tweenPlays_[static_cast<std::size_t>(property)] == play;
}

void Tween::stop() {
    // The new number marks an advance still under way as interrupted.
    ++run_;
    playing_ = false;
}

void Tween::skip() {
    if (playing_) advanceTo(FOREVER);
}

void Tween::advanceTo(double nowMs) {
    // One of this tween's own call steps asks for the skip: the running advance takes it over afterwards.
    if (advancingRun_ == run_) {
        // An ordinary advance is dropped here, but lastMs_ stays as it was, so no time is lost.
        skipAsked_ |= nowMs == FOREVER;
        return;
    }
    const auto self = keepAlive();
    const Pass pass{*this, run_};
    const double seconds = (nowMs - std::exchange(lastMs_, nowMs)) / 1000;
    advancingRun_ = run_;
    skipAsked_ = false;
    bool ended = true;  // a step that throws ends the tween
    runtime().guarded([&] { ended = advance(seconds, pass).has_value(); });
    // After a restart, going on would stop the new run.
    if (pass.interrupted()) return;
    // Has to be cleared before the skip below, which would otherwise only set skipAsked_ again.
    advancingRun_.reset();
    if (ended) stop();
    if (skipAsked_) skip();
}

namespace tween {

TweenPtr to(DisplayObject& object, const Placement& end, double seconds, Easing easing) {
    return bezier(object, end, {}, seconds, easing);
}

TweenPtr bezier(DisplayObject& object, const Placement& end, const Placement& control, double seconds, Easing easing) {
    return std::make_shared<Move>(object, end, control, seconds, easing);
}

TweenPtr set(DisplayObject& object, const Placement& values) {
    return to(object, values, 0);
}

TweenPtr progress(Object& owner, double seconds, Easing easing, std::function<void(double)> update) {
    return std::make_shared<Progress>(owner, seconds, easing, std::move(update));
}

TweenPtr wait(double seconds) {
    // The empty hooks of Timed make it a plain wait.
    return std::make_shared<Timed>(seconds, ease::linear);
}

TweenPtr call(Object& owner, std::function<void()> function) {
    // A progress of 0 seconds updates just once when reached, and brings the check that the owner
    // still exists.
    return progress(owner, 0, ease::linear, [function = std::move(function)](double) { function(); });
}

TweenPtr gotoAndPlay(MovieClip& clip, int frame) {
    // The clip is the owner as well, so the captured reference is not used once the clip has gone.
    return call(clip, [&clip, frame] { clip.gotoAndPlay(frame); });
}

TweenPtr gotoAndStop(MovieClip& clip, int frame) {
    return call(clip, [&clip, frame] { clip.gotoAndStop(frame); });
}

TweenPtr serial(std::vector<TweenPtr> steps) {
    return std::make_shared<Serial>(std::move(steps));
}

TweenPtr parallel(std::vector<TweenPtr> steps) {
    return std::make_shared<Parallel>(std::move(steps));
}

TweenPtr loop(TweenPtr body) {
    return std::make_shared<Loop>(std::move(body));
}

TweenPtr named(std::string id, TweenPtr tween) {
    tween->id = std::move(id);
    return tween;
}

}  // namespace tween
}  // namespace rt
