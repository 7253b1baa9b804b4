#pragma once

#include <functional>
#include <map>

#include "platform/Object.h"

namespace rt {

class TimeSource;

/// One-shot delayed calls. They run between frames, also while the frame rate is 0, in the order in which they fall
/// due.
class Scheduler {
public:
    explicit Scheduler(TimeSource& time) : time_(time) {}

    /// Waits at least 1 ms. The call is dropped if its owner has gone by then.
    void callLater(double delayMs, Object& owner, std::function<void()> function);

    void runDue();
    /// Infinity when nothing waits.
    double nextDueMs() const;

private:
    struct Call {
        Weak<Object> owner;
        std::function<void()> function;
    };

    TimeSource& time_;
    std::multimap<double, Call> calls_;
};

}  // namespace rt
