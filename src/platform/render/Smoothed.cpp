#include "platform/render/Smoothed.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Cairo hands a turned or scaled picture to pixman, whose bilinear filter walks the destination in 16.16 fixed point,
// weighs the four nearest pixels with 7-bit weights and lays the result over the destination with 8-bit rounding.
// These are the same sums, with two pixels at a time in the vector unit.
namespace rt::pixels {
namespace {

constexpr int FIXED_ONE = 1 << 16;
constexpr int WEIGHT_SHIFT = 16 - 7;
constexpr int WEIGHT_MASK = 0x7F;
constexpr int WEIGHT_ONE = 128;
/// The largest magnification, position or size that 16.16 fixed point holds.
constexpr double FIXED_LIMIT = 30000;

/// Where a step along the target's rows and columns leads in the picture, in fixed point.
struct Walk {
    std::int64_t xAlongRow;
    std::int64_t yAlongRow;
    std::int64_t xDown;
    std::int64_t yDown;
};

std::int64_t fixed(double value) {
    return std::llrint(value * FIXED_ONE);
}

/// Four channels of x times a / 255, rounded as pixman rounds.
std::uint32_t times(std::uint32_t x, std::uint32_t a) {
    std::uint32_t low = (x & 0xFF00FF) * a + 0x800080;
    low = (low + (low >> 8 & 0xFF00FF)) >> 8 & 0xFF00FF;
    std::uint32_t high = (x >> 8 & 0xFF00FF) * a + 0x800080;
    high = (high + (high >> 8 & 0xFF00FF)) & 0xFF00FF00;
    return low | high;
}

std::uint32_t addSaturated(std::uint32_t x, std::uint32_t y) {
    const auto pair = [](std::uint32_t a, std::uint32_t b) {
        std::uint32_t sum = (a & 0xFF00FF) + (b & 0xFF00FF);
        sum |= 0x1000100 - (sum >> 8 & 0xFF00FF);
        return sum & 0xFF00FF;
    };
    return pair(x, y) | pair(x >> 8, y >> 8) << 8;
}

/// The four pixels weighed, each channel's sum of products of 7-bit weights shifted down by 14.
std::uint32_t weighed(const std::uint32_t (&pixels)[4], int wx, int wy) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto at = [&](int i) { return static_cast<int>(pixels[i] >> shift & 0xFF); };
        const int top = at(0) * (WEIGHT_ONE - wx) + at(1) * wx;
        const int bottom = at(2) * (WEIGHT_ONE - wx) + at(3) * wx;
        result |= static_cast<std::uint32_t>((top * (WEIGHT_ONE - wy) + bottom * wy) >> 14) << shift;
    }
    return result;
}

class Sampler {
public:
    Sampler(const Target& target, const BitmapData& picture, std::uint32_t alpha)
        : target_(target),
          source_(picture.pixels().data()),
          width_(picture.width()),
          height_(picture.height()),
          fill_(picture.transparent() ? 0 : 0xFF000000),
          alpha_(alpha) {}

    void row(int y, int left, int right, std::int64_t x0, std::int64_t y0, std::int64_t dx, std::int64_t dy) const {
        std::uint32_t* line = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.stride;
        // A turned picture covers only part of each row of its box: the steps that reach none of its pixels are left
        // out, and those whose four pixels all lie within it are laid without asking at each step.
        const int count = right - left;
        const Steps reaching = stepsWithin(x0, dx, -FIXED_ONE, width_ * FIXED_ONE, count)
                                   .within(stepsWithin(y0, dy, -FIXED_ONE, height_ * FIXED_ONE, count));
        if (reaching.first >= reaching.last) return;
        const Steps whole = stepsWithin(x0, dx, 0, (width_ - 1) * FIXED_ONE, count)
                                .within(stepsWithin(y0, dy, 0, (height_ - 1) * FIXED_ONE, count))
                                .within(reaching);
        const auto stepOne = [&](int k) { one(line + left + k, x0 + k * dx, y0 + k * dy); };
        int k = reaching.first;
        const int wholeFirst = whole.first < whole.last ? whole.first : reaching.last;
        const int wholeLast = whole.first < whole.last ? whole.last : reaching.last;
        for (; k < wholeFirst; ++k) stepOne(k);
#if defined(__SSE2__)
        for (; k + 1 < wholeLast; k += 2) {
            const std::int64_t u = x0 + k * dx;
            const std::int64_t v = y0 + k * dy;
            two(line + left + k, u, v, u + dx, v + dy);
        }
#endif
        for (; k < reaching.last; ++k) stepOne(k);
    }

private:
    /// The steps k of a row, from 0 up to but not including a count, given as [first, last).
    struct Steps {
        int first;
        int last;
        Steps within(const Steps& other) const { return {std::max(first, other.first), std::min(last, other.last)}; }
    };

    /// The steps k below `count` at which `start + k * step` lies in [low, high).
    static Steps stepsWithin(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int count) {
        const auto holds = [&](std::int64_t k) {
            const std::int64_t at = start + k * step;
            return at >= low && at < high;
        };
        if (step == 0) return holds(0) ? Steps{0, count} : Steps{0, 0};
        // Worked out in floating point, then set right at each end on the exact sums.
        double from =
            (static_cast<double>(step > 0 ? low : high) - static_cast<double>(start)) / static_cast<double>(step);
        double to =
            (static_cast<double>(step > 0 ? high : low) - static_cast<double>(start)) / static_cast<double>(step);
        auto first = static_cast<std::int64_t>(std::clamp(std::ceil(from), -1.0, static_cast<double>(count) + 1));
        auto last = static_cast<std::int64_t>(std::clamp(std::ceil(to), -1.0, static_cast<double>(count) + 1));
        while (first > 0 && holds(first - 1)) --first;
        while (first < last && !holds(first)) ++first;
        while (last < count && holds(last)) ++last;
        while (last > first && !holds(last - 1)) --last;
        first = std::clamp<std::int64_t>(first, 0, count);
        last = std::clamp<std::int64_t>(last, first, count);
        return {static_cast<int>(first), static_cast<int>(last)};
    }

    std::uint32_t at(std::int64_t column, std::int64_t line) const {
        if (column < 0 || line < 0 || column >= width_ || line >= height_) return 0;
        return source_[line * width_ + column] | fill_;
    }

    void one(std::uint32_t* pixel, std::int64_t x, std::int64_t y) const {
        const std::int64_t column = x >> 16;
        const std::int64_t line = y >> 16;
        if (column < -1 || line < -1 || column >= width_ || line >= height_) return;
        const std::uint32_t around[4] = {at(column, line), at(column + 1, line), at(column, line + 1),
                                         at(column + 1, line + 1)};
        std::uint32_t top = weighed(around, static_cast<int>(x >> WEIGHT_SHIFT & WEIGHT_MASK),
                                    static_cast<int>(y >> WEIGHT_SHIFT & WEIGHT_MASK));
        if (top == 0) return;
        top = times(top, alpha_);
        *pixel = addSaturated(times(*pixel, ~top >> 24), top);
    }

#if defined(__SSE2__)
    /// a × b / 255 in each 16-bit lane, rounded as pixman rounds.
    static __m128i lanesTimes(__m128i a, __m128i b) {
        return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80)), _mm_set1_epi16(0x101));
    }

    /// One pixel's weighed channels as four 32-bit sums, from its top pair and bottom pair in 16-bit lanes.
    static __m128i lanesWeighed(__m128i top, __m128i bottom, int wx, int wy) {
        const __m128i rows = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(WEIGHT_ONE - wy))),
                                           _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(wy))));
        const __m128i pairs = _mm_unpacklo_epi16(rows, _mm_srli_si128(rows, 8));
        const __m128i weights = _mm_set1_epi32(wx << 16 | (WEIGHT_ONE - wx));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
    }

    void two(std::uint32_t* pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
        const std::uint32_t* first = source_ + (y0 >> 16) * width_ + (x0 >> 16);
        const std::uint32_t* second = source_ + (y1 >> 16) * width_ + (x1 >> 16);
        const auto pair = [](const std::uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
        const __m128i fill = _mm_set1_epi32(static_cast<int>(fill_));
        const __m128i top = _mm_or_si128(_mm_unpacklo_epi64(pair(first), pair(second)), fill);
        const __m128i bottom = _mm_or_si128(_mm_unpacklo_epi64(pair(first + width_), pair(second + width_)), fill);
        const __m128i zero = _mm_setzero_si128();
        // Where all eight pixels are clear, as around a text's letters, nothing is laid.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(top, bottom), zero)) == 0xFFFF) return;
        const auto weightOf = [](std::int64_t v) { return static_cast<int>(v >> WEIGHT_SHIFT & WEIGHT_MASK); };
        const __m128i a =
            lanesWeighed(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), weightOf(x0), weightOf(y0));
        const __m128i b =
            lanesWeighed(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero), weightOf(x1), weightOf(y1));
        const __m128i weighedPair = _mm_packs_epi32(a, b);
        auto* at = reinterpret_cast<__m128i*>(pixels);
        if (alpha_ == 0xFF) {
            // Laid at full alpha from eight opaque pixels, the two are opaque and cover what lay there.
            const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_and_si128(top, bottom), alphas), alphas)) ==
                0xFFFF) {
                _mm_storel_epi64(at, _mm_packus_epi16(weighedPair, weighedPair));
                return;
            }
        }
        const __m128i laid =
            alpha_ == 0xFF ? weighedPair : lanesTimes(weighedPair, _mm_set1_epi16(static_cast<short>(alpha_)));
        const __m128i clear =
            _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(laid, 0xFF), 0xFF), _mm_set1_epi16(0xFF));
        const __m128i under = lanesTimes(_mm_unpacklo_epi8(_mm_loadl_epi64(at), zero), clear);
        _mm_storel_epi64(at, _mm_adds_epu8(_mm_packus_epi16(under, under), _mm_packus_epi16(laid, laid)));
    }
#endif

    Target target_;
    const std::uint32_t* source_;
    std::int64_t width_;
    std::int64_t height_;
    std::uint32_t fill_;
    std::uint32_t alpha_;
};

}  // namespace

bool drawSmoothed(const Target& target, const BitmapData& picture, const Matrix& transform, double alpha,
                  std::span<const PixelBox> boxes) {
    // Cairo's own limits of a faint and a full alpha.
    if (alpha <= 0xFF / 65535.0 || picture.width() == 0 || picture.height() == 0) return true;
    const std::uint32_t alpha8 =
        alpha >= 0xFF00 / 65535.0 ? 0xFF : static_cast<std::uint32_t>(alpha * 65535 + 0.5) >> 8;

    const Matrix back = transform.inverted();
    const Rectangle reach = transform.apply(picture.rect()).inflated(1, 1);
    if (!(std::max({std::abs(back.a), std::abs(back.b), std::abs(back.c), std::abs(back.d)}) < FIXED_LIMIT) ||
        !(std::max({std::abs(reach.x), std::abs(reach.y), std::abs(reach.right()), std::abs(reach.bottom())}) <
          FIXED_LIMIT)) {
        return false;
    }
    const PixelBox around{std::max(static_cast<int>(std::floor(reach.x)), target.left),
                          std::max(static_cast<int>(std::floor(reach.y)), target.top),
                          std::min(static_cast<int>(std::ceil(reach.right())), target.left + target.width),
                          std::min(static_cast<int>(std::ceil(reach.bottom())), target.top + target.height)};
    if (around.left >= around.right || around.top >= around.bottom) return true;

    // The steps are rounded to fixed point; the pixel in the middle of the picture is placed exactly, wherever the
    // target lies and however much of it is drawn.
    const Walk walk{fixed(back.a), fixed(back.b), fixed(back.c), fixed(back.d)};
    const auto middleX = static_cast<int>(std::floor((reach.x + reach.right()) / 2));
    const auto middleY = static_cast<int>(std::floor((reach.y + reach.bottom()) / 2));
    const Point middle = back.apply(Point{middleX + 0.5, middleY + 0.5});
    const std::int64_t half = FIXED_ONE / 2;
    const std::int64_t middleU = fixed(middle.x) - half;
    const std::int64_t middleV = fixed(middle.y) - half;

    const Sampler sampler(target, picture, alpha8);
    for (const PixelBox& box : boxes) {
        const int left = std::max(box.left, around.left);
        const int right = std::min(box.right, around.right);
        for (int y = std::max(box.top, around.top); y < std::min(box.bottom, around.bottom) && left < right; ++y) {
            const std::int64_t across = left - middleX;
            const std::int64_t down = y - middleY;
            sampler.row(y - target.top, left - target.left, right - target.left,
                        middleU + across * walk.xAlongRow + down * walk.xDown,
                        middleV + across * walk.yAlongRow + down * walk.yDown, walk.xAlongRow, walk.yAlongRow);
        }
    }
    return true;
}

}  // namespace rt::pixels
