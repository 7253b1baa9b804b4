#include "platform/time/Timer.h"

#include "platform/Runtime.h"
#include "platform/time/Scheduler.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount, std::function<void()> function)
    : delayMs_(delayMs), repeatCount_(repeatCount), function_(std::move(function)) {}

void Timer::start() {
    if (running()) return;
    run_ = std::make_unique<Object>();
    schedule(1);
}

void Timer::schedule(int count) {
    // The call holds its own copy of the function, which may well destroy the timer.
    runtime().scheduler().callLater(delayMs_, *run_, [this, count, function = function_] {
        count == repeatCount_ ? stop() : schedule(count + 1);
        function();
    });
}

}  // namespace rt
