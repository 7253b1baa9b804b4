/*
 * Paints a gradient in two stages: `colours` spreads the stops over a table of packed pixels, then
 * `fill` turns each pixel's position into an index into that table. Both rely on what `canFill`
 * checks, since `colours` reads the first stop and `fill` divides by the gradient's length.
 * Nothing is kept between calls, so one table serves repeated fills as long as the stops and alpha
 * stay the same.
 */
#include "platform/render/GradientFill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rt::gradient {
namespace {

/// The colours are looked up in a table this fine: a step is far below one level of a channel.
constexpr int STEPS = 4096;

struct Colour {
    double r, g, b, a;
};

Colour colourOf(const GradientStop& stop, double alpha) {
    return {(stop.color >> 16 & 0xFF) / 255.0, (stop.color >> 8 & 0xFF) / 255.0, (stop.color & 0xFF) / 255.0,
            std::clamp(stop.alpha * alpha, 0.0, 1.0)};
}

// Packs alpha into the top byte, then red, green and blue, each already multiplied by alpha. Pure
// red at alpha 0.5 gives 127.5, rounded to 128 in both bytes: 0x80800000.
std::uint32_t premultiplied(const Colour& colour) {
    const auto channel = [&](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value * colour.a, 0.0, 1.0) * 255));
    };
    return static_cast<std::uint32_t>(std::lround(colour.a * 255)) << 24 | channel(colour.r) << 16 |
           channel(colour.g) << 8 | channel(colour.b);
}

}  // namespace

std::vector<std::uint32_t> colours(const Gradient& gradient, double alpha) {
    std::vector<GradientStop> stops = gradient.stops;
    // The sort is stable so that stops sharing an offset keep their given order, which decides the
    // colour on each side of a hard edge.
    std::ranges::stable_sort(stops, {}, &GradientStop::offset);
    // One entry more than STEPS, so that offset 1 has its own place at index 4096.
    std::vector<std::uint32_t> table(STEPS + 1);
    std::size_t next = 0;
    for (int i = 0; i <= STEPS; ++i) {
        const double t = static_cast<double>(i) / STEPS;
        while (next < stops.size() && stops[next].offset <= t) ++next;
        Colour colour;
        if (next == 0) {
            colour = colourOf(stops.front(), alpha);
        } else if (next == stops.size()) {
            colour = colourOf(stops.back(), alpha);
        } else {
            const GradientStop& left = stops[next - 1];
            const GradientStop& right = stops[next];
            // The loop above leaves left.offset <= t < right.offset, so the divisor is never zero.
            // With stops at 0, 0.5, 0.5 and 1, t = 0.5 passes both middle stops and mixes from the
            // second.
            const double share = (t - left.offset) / (right.offset - left.offset);
            const Colour from = colourOf(left, alpha);
            const Colour to = colourOf(right, alpha);
            colour = {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
                      from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share};
        }
        table[static_cast<std::size_t>(i)] = premultiplied(colour);
    }
    return table;
}

bool canFill(const Gradient& gradient) {
    // Cairo's linear gradients are quick, so only radial ones are painted here.
    return gradient.radial && !gradient.stops.empty() && (gradient.to - gradient.from).length() > 1e-9;
}

void fill(BitmapData& target, Point origin, const Matrix& toGradient, const Gradient& gradient,
          const std::vector<std::uint32_t>& table) {
    const Point span = gradient.to - gradient.from;
    const double length = span.length();
    // Single precision is plenty for a picture's few thousand pixels and much faster.
    const auto stepX = static_cast<float>(toGradient.a);
    // One pixel to the right adds (a, b) in the gradient's space, so only the start of a row needs
    // the whole matrix.
    const auto stepY = static_cast<float>(toGradient.b);
    const auto last = static_cast<float>(STEPS);
    const int width = target.width();
    // Each row's places in the table are worked out first, several pixels at a time, then looked up.
    std::vector<int> places(static_cast<std::size_t>(width));
    std::uint32_t* pixel = target.pixels().data();
    for (int y = 0; y < target.height(); ++y) {
        // The colour of a pixel is the gradient's at its centre.
        const Point start = toGradient.apply(Point{origin.x + 0.5, origin.y + y + 0.5}) - gradient.from;
        const auto startX = static_cast<float>(start.x);
        const auto startY = static_cast<float>(start.y);
        int* place = places.data();
        if (gradient.radial) {
            // `from` is the centre and the length is the radius: with length 100, a distance of 25
            // lands at index 1024. Capping before the cast keeps farther pixels on the last
            // colour.
            const auto scale = static_cast<float>(STEPS / length);
            for (int column = 0; column < width; ++column) {
                const float x = startX + stepX * static_cast<float>(column);
                const float yy = startY + stepY * static_cast<float>(column);
                place[column] = static_cast<int>(std::min(std::sqrt(x * x + yy * yy) * scale + 0.5F, last));
            }
        } else {
            // Projects onto the span, scaled so that its end gives STEPS.
            const auto alongX = static_cast<float>(span.x / (length * length) * STEPS);
            const auto alongY = static_cast<float>(span.y / (length * length) * STEPS);
            for (int column = 0; column < width; ++column) {
                const float x = startX + stepX * static_cast<float>(column);
                const float yy = startY + stepY * static_cast<float>(column);
                place[column] = static_cast<int>(std::clamp(x * alongX + yy * alongY + 0.5F, 0.0F, last));
            }
        }
        for (int column = 0; column < width; ++column) *pixel++ = table[static_cast<std::size_t>(place[column])];
    }
}

}  // namespace rt::gradient
