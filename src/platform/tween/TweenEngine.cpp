/*
 * Keeps a list of tweens and advances those that play on each ENTER_FRAME. Stopping a tween only
 * marks it; the next update drops it from the list. Lookups by id therefore also ask whether a
 * tween still plays.
 */
#include "platform/tween/TweenEngine.h"

#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"

namespace rt {

TweenEngine::TweenEngine() {
    addEventListener(Event::ENTER_FRAME, {this, &TweenEngine::update});
}

void TweenEngine::add(TweenPtr tween) {
    // A tween stopped and replayed between two updates is still listed and must not be entered
    // twice.
    if (std::ranges::find(tweens_, tween) == tweens_.end()) tweens_.push_back(std::move(tween));
}

void TweenEngine::update() {
    std::erase_if(tweens_, [](const TweenPtr& tween) { return !tween->isPlaying(); });
    // A copy, because a step may start more tweens.
    for (const TweenPtr& tween : std::vector(tweens_)) {
        // Asked again, because a tween earlier in this round may have stopped this one.
        if (tween->isPlaying()) tween->advanceTo(runtime().time().nowMs());
    }
}

std::vector<TweenPtr> TweenEngine::playing(std::string_view id) const {
    std::vector<TweenPtr> found;
    std::ranges::copy_if(tweens_, std::back_inserter(found),
                         [&](const TweenPtr& tween) { return tween->isPlaying() && tween->id == id; });
    return found;
}

bool TweenEngine::isPlaying(std::string_view id) const {
    return !playing(id).empty();
}

void TweenEngine::stop(std::string_view id) {
    for (const TweenPtr& tween : playing(id)) tween->stop();
}

void TweenEngine::skip(std::string_view id) {
    for (const TweenPtr& tween : playing(id)) tween->skip();
}

void TweenEngine::dispose(std::string_view id) {
    for (const TweenPtr& tween : playing(id)) {
        tween->stop();
        tween->id.clear();
    }
}

void TweenEngine::stopAll() {
    for (const TweenPtr& tween : tweens_) tween->stop();
}

void TweenEngine::skipAll() {
    // Skipping runs call steps, which may add to tweens_ and would upset a loop over the list
    // itself.
    for (const TweenPtr& tween : std::vector(tweens_)) tween->skip();
}

}  // namespace rt
