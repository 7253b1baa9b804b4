#pragma once

#include <functional>
#include <memory>

#include "platform/Object.h"

namespace rt {

/// Calls a function at an interval, between frames. Hold it as a member: it ends when it is destroyed.
class Timer {
public:
    /// A repeat count of 0 goes on until the timer is stopped.
    Timer(double delayMs, int repeatCount, std::function<void()> function);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /// Counts from the beginning. Does nothing while the timer runs.
    void start();
    void stop() { run_.reset(); }
    bool running() const { return run_ != nullptr; }

private:
    void schedule(int count);

    double delayMs_;
    int repeatCount_;
    std::function<void()> function_;
    std::unique_ptr<Object> run_;  ///< owns the scheduled call
};

}  // namespace rt
