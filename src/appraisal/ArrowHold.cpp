/*
 * Turns a held arrow into steps, timing a tap by the clock and repeats by calls to tick.
 */
#include "appraisal/ArrowHold.h"

#include "platform/Runtime.h"
#include "platform/time/TimeSource.h"

namespace {

double nowMs() {
    return rt::runtime().time().nowMs();
}

}  // namespace

void ArrowHold::press(int direction) {
    direction_ = direction;
    referenceMs_ = nowMs();
    frames_ = 0;
}

int ArrowHold::release() {
    const int direction = direction_;
    direction_ = 0;
    return direction != 0 && nowMs() - referenceMs_ < TAP_MS ? direction : 0;
}

int ArrowHold::tick() {
    if (direction_ == 0 || ++frames_ < repeatFrames_) return 0;
    frames_ = 0;
    // After a press at 1000 and two repeats the reference is 1300, so releasing at 1440 still
    // steps.
    referenceMs_ += TAP_MS;
    return direction_;
}
