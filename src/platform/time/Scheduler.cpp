/*
 * Keeps waiting calls sorted by due time, so that the next one is always at the front.
 */
#include "platform/time/Scheduler.h"

#include <limits>

#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"

namespace rt {

void Scheduler::callLater(double delayMs, Object& owner, std::function<void()> function) {
    calls_.emplace(time_.nowMs() + std::max(1.0, delayMs), Call{&owner, std::move(function)});
}

void Scheduler::runDue() {
    // Read once: a call added by a running one falls due at least 1 ms later, beyond this limit,
    // so the loop ends.
    const double now = time_.nowMs() + TIME_TOLERANCE_MS;
    while (nextDueMs() <= now) {
        const Call call = std::move(calls_.extract(calls_.begin()).mapped());
        if (!call.owner) continue;
        const auto held = call.owner->keepAlive();
        runtime().guarded(call.function);
    }
}

double Scheduler::nextDueMs() const {
    return calls_.empty() ? std::numeric_limits<double>::infinity() : calls_.begin()->first;
}

}  // namespace rt
