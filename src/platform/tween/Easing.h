/*
 * Declares the ease-in curves and, through two templates, makes an out and an in-out form of each
 * but linear.
 */
#pragma once

namespace rt {

/// Maps the share of the time gone, 0..1, to the share of the way covered.
using Easing = double (*)(double);

namespace ease {

double linear(double t);
double sineIn(double t);
double quadIn(double t);
double cubicIn(double t);
double expoIn(double t);
double circIn(double t);
double backIn(double t);
double bounceIn(double t);

template <Easing in>
double out(double t) {
    return 1 - in(1 - t);
}

template <Easing in>
double inOut(double t) {
    // Each half runs the curve at double speed and half height, the second half mirrored: with
    // quadIn, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

inline constexpr Easing sineOut = out<sineIn>, sineInOut = inOut<sineIn>;
inline constexpr Easing quadOut = out<quadIn>, quadInOut = inOut<quadIn>;
inline constexpr Easing cubicOut = out<cubicIn>, cubicInOut = inOut<cubicIn>;
inline constexpr Easing expoOut = out<expoIn>, expoInOut = inOut<expoIn>;
inline constexpr Easing circOut = out<circIn>, circInOut = inOut<circIn>;
inline constexpr Easing backOut = out<backIn>, backInOut = inOut<backIn>;
inline constexpr Easing bounceOut = out<bounceIn>, bounceInOut = inOut<bounceIn>;

}  // namespace ease
}  // namespace rt
