#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace rt::ease {

double linear(double t) {
    return t;
}

double sineIn(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}

double quadIn(double t) {
    return t * t;
}

double cubicIn(double t) {
    return t * t * t;
}

double expoIn(double t) {
    return t == 0 ? 0 : std::exp2(10 * (t - 1));
}

double circIn(double t) {
    return 1 - std::sqrt(1 - t * t);
}

double backIn(double t) {
    constexpr double OVERSHOOT = 1.70158;  // a tenth of the way
    return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}

double bounceIn(double t) {
    // Seen from the end: one fall and three bounces, each a parabola a quarter as high as the last.
    const double time = (1 - t) * 2.75;
    const auto arc = [time](double top, double height) { return height - (time - top) * (time - top); };
    if (time < 1) return arc(0, 1);
    if (time < 2) return arc(1.5, 1.0 / 4);
    if (time < 2.5) return arc(2.25, 1.0 / 16);
    return arc(2.625, 1.0 / 64);
}

}  // namespace rt::ease
