#include "platform/render/Pixels.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace rt::pixels {
namespace {

constexpr double MAX_BLUR = 255;

// The blur's loops are also made for the wider vector unit where the processor has one.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_VECTORS
#endif

std::uint32_t channel(std::uint32_t pixel, int index) {
    return pixel >> (8 * index) & 0xFF;
}

std::uint32_t alphaOf(std::uint32_t pixel) {
    return pixel >> 24;
}

/// A box blur `size` wide, whose two outermost pixels may count in part.
struct Box {
    explicit Box(double size)
        : radius(static_cast<int>((size - 1) / 2)),
          weight(static_cast<float>(1 / size)),
          edgeWeight(static_cast<float>(((size - 1) / 2 - radius) / size)) {}

    /// The blurred channel: `sum` holds the pixels within the radius, `behind` and `ahead` the two beyond it.
    std::uint32_t value(int sum, int behind, int ahead) const {
        return static_cast<std::uint32_t>(static_cast<float>(sum) * weight +
                                          static_cast<float>(behind + ahead) * edgeWeight + 0.5F);
    }

    int radius;
    float weight;
    float edgeWeight;
};

/// The box two pixels wide weighs a pixel twice and its two neighbours once. Each channel pair of `pixel` is worked
/// on at once in 16-bit lanes, which round as the general box does.
std::uint32_t quarterSpread(std::uint32_t behind, std::uint32_t pixel, std::uint32_t ahead) {
    constexpr std::uint32_t PAIR = 0x00FF00FF;
    const auto pair = [](std::uint32_t b, std::uint32_t c, std::uint32_t a) {
        return ((b & PAIR) + 2 * (c & PAIR) + (a & PAIR) + 0x00020002) >> 2 & PAIR;
    };
    return pair(behind, pixel, ahead) | pair(behind >> 8, pixel >> 8, ahead >> 8) << 8;
}

/// A box of a picture's pixels, outside which all is transparent while it is blurred.
struct Area {
    std::uint32_t* row(int y) const { return origin + y * stride; }

    std::uint32_t* origin;
    int width;
    int height;
    std::ptrdiff_t stride;
};

/// Blurs every row of the area along itself.
WIDE_VECTORS void blurRows(const Area& area, double size) {
    const int width = area.width;
    if (size == 2) {
        // A copy of the row between two transparent pixels, so that each output pixel reads only the copy.
        std::vector<std::uint32_t> line(width + 2, 0);
        for (int y = 0; y < area.height; ++y) {
            std::uint32_t* row = area.row(y);
            std::copy_n(row, width, line.begin() + 1);
            const std::uint32_t* in = line.data();
            for (int x = 0; x < width; ++x) row[x] = quarterSpread(in[x], in[x + 1], in[x + 2]);
        }
        return;
    }
    const Box box(size);
    const int margin = box.radius + 1;
    std::vector<std::array<int, 4>> line(width + 2 * margin);
    for (int y = 0; y < area.height; ++y) {
        std::uint32_t* row = area.row(y);
        std::array<int, 4> sum{};
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) line[margin + x][c] = static_cast<int>(channel(row[x], c));
        }
        for (int x = 0; x <= box.radius; ++x) {
            for (int c = 0; c < 4; ++c) sum[c] += line[margin + x][c];
        }
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                const int ahead = line[x + 2 * margin][c];
                pixel |= box.value(sum[c], line[x][c], ahead) << (8 * c);
                sum[c] += ahead - line[x + 1][c];
            }
            row[x] = pixel;
        }
    }
}

/// Blurs every column of the area along itself, a row at a time.
WIDE_VECTORS void blurColumns(const Area& area, double size) {
    const int width = area.width;
    const int height = area.height;
    const auto at = [&](int y) { return area.row(y); };
    if (size == 2) {
        // Each row is written over once the next has been read; the rows above and here are kept as they were.
        std::vector<std::uint32_t> above(width, 0);
        std::vector<std::uint32_t> here(width);
        const std::vector<std::uint32_t> nothing(width, 0);
        for (int y = 0; y < height; ++y) {
            std::copy_n(at(y), width, here.begin());
            const std::uint32_t* below = y + 1 < height ? at(y + 1) : nothing.data();
            const std::uint32_t* b = above.data();
            const std::uint32_t* m = here.data();
            std::uint32_t* out = at(y);
            for (int x = 0; x < width; ++x) out[x] = quarterSpread(b[x], m[x], below[x]);
            std::swap(above, here);
        }
        return;
    }
    std::vector<std::uint32_t> source(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) std::copy_n(at(y), width, source.begin() + static_cast<std::ptrdiff_t>(y) * width);
    const std::vector<std::uint32_t> nothing(width, 0);
    const auto row = [&](int y) {
        return y >= 0 && y < height ? source.data() + static_cast<std::ptrdiff_t>(y) * width : nothing.data();
    };
    const Box box(size);
    const int margin = box.radius + 1;
    std::vector<int> sums(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y <= box.radius; ++y) {
        const std::uint32_t* line = row(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) sums[4 * x + c] += static_cast<int>(channel(line[x], c));
        }
    }
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* behind = row(y - margin);
        const std::uint32_t* ahead = row(y + margin);
        const std::uint32_t* leaving = row(y - box.radius);
        std::uint32_t* out = at(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                int& sum = sums[4 * x + c];
                const auto next = static_cast<int>(channel(ahead[x], c));
                pixel |= box.value(sum, static_cast<int>(channel(behind[x], c)), next) << (8 * c);
                sum += next - static_cast<int>(channel(leaving[x], c));
            }
            out[x] = pixel;
        }
    }
}

/// How far one pass of a box blurs beyond a pixel.
int spread(double size) {
    return size > 1 ? Box(size).radius + 1 : 0;
}

/// The box around the pixels that are not fully transparent, grown by a margin on each side within the picture.
Area shownArea(BitmapData& picture, int marginX, int marginY) {
    int left = picture.width();
    int right = -1;
    int top = -1;
    int bottom = -1;
    const std::uint32_t* data = picture.pixels().data();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* row = data + static_cast<std::ptrdiff_t>(y) * picture.width();
        int first = 0;
        while (first < picture.width() && row[first] == 0) ++first;
        if (first == picture.width()) continue;
        int last = picture.width() - 1;
        while (row[last] == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return {picture.pixels().data(), 0, 0, picture.width()};
    left = std::max(left - marginX, 0);
    top = std::max(top - marginY, 0);
    right = std::min(right + marginX, picture.width() - 1);
    bottom = std::min(bottom + marginY, picture.height() - 1);
    return {picture.pixels().data() + static_cast<std::ptrdiff_t>(top) * picture.width() + left, right - left + 1,
            bottom - top + 1, picture.width()};
}

void apply(BitmapData& picture, const BlurFilter& blur) {
    const double blurX = std::min(blur.blurX, MAX_BLUR);
    const double blurY = std::min(blur.blurY, MAX_BLUR);
    if (blur.quality <= 0 || !(blurX > 1 || blurY > 1)) return;
    // Transparent pixels further from every shown one than the blur reaches stay transparent.
    const Area area = shownArea(picture, spread(blurX) * blur.quality, spread(blurY) * blur.quality);
    if (area.width == 0) return;
    for (int pass = 0; pass < blur.quality; ++pass) {
        if (blurX > 1) blurRows(area, blurX);
        if (blurY > 1) blurColumns(area, blurY);
    }
}

void apply(BitmapData& picture, const GlowFilter& glow) {
    BitmapData spread = picture;
    apply(spread, glow.blur);
    auto halo = spread.pixels().begin();
    for (std::uint32_t& pixel : picture.pixels()) {
        const double alpha = std::min(alphaOf(*halo++) * glow.strength, 255.0) * glow.alpha;
        pixel = over(pixel, scaled(0xFF000000 | glow.color, static_cast<std::uint32_t>(std::clamp(alpha, 0.0, 255.0))));
    }
}

BlurFilter& blurOf(Filter& filter) {
    auto* glow = std::get_if<GlowFilter>(&filter);
    return glow ? glow->blur : std::get<BlurFilter>(filter);
}

}  // namespace

std::uint32_t premultiply(std::uint32_t color) {
    return scaled(color | 0xFF000000, alphaOf(color));
}

std::uint32_t unpremultiply(std::uint32_t pixel) {
    const std::uint32_t alpha = alphaOf(pixel);
    if (alpha == 0 || alpha == 255) return pixel;
    std::uint32_t color = alpha << 24;
    for (int c = 0; c < 3; ++c) color |= std::min((channel(pixel, c) * 255 + alpha / 2) / alpha, 255U) << (8 * c);
    return color;
}

std::uint32_t over(std::uint32_t top, std::uint32_t bottom) {
    return top + scaled(bottom, 255 - alphaOf(top));
}

void applyFilter(BitmapData& picture, const Filter& filter) {
    if (picture.pixels().empty()) return;
    std::visit([&](const auto& kind) { apply(picture, kind); }, filter);
}

void applyColorTransform(BitmapData& picture, const ColorTransform& transform) {
    const double multipliers[] = {transform.blueMultiplier, transform.greenMultiplier, transform.redMultiplier};
    const double offsets[] = {transform.blueOffset, transform.greenOffset, transform.redOffset};
    std::array<std::array<std::uint32_t, 256>, 3> tables;
    for (int c = 0; c < 3; ++c) {
        for (int value = 0; value < 256; ++value) {
            const long mapped = std::clamp(std::lround(value * multipliers[c] + offsets[c]), 0L, 255L);
            tables[c][value] = static_cast<std::uint32_t>(mapped) << (8 * c);
        }
    }
    for (std::uint32_t& pixel : picture.pixels()) {
        if (pixel == 0) continue;
        const std::uint32_t color = unpremultiply(pixel);
        pixel = premultiply((color & 0xFF000000) | tables[0][channel(color, 0)] | tables[1][channel(color, 1)] |
                            tables[2][channel(color, 2)]);
    }
}

double reach(const Filter& filter) {
    Filter copy = filter;
    const BlurFilter& blur = blurOf(copy);
    return std::ceil(std::clamp(std::max(blur.blurX, blur.blurY), 0.0, MAX_BLUR) / 2) * std::max(blur.quality, 0);
}

Filter singlePass(Filter filter) {
    blurOf(filter).quality = std::min(blurOf(filter).quality, 1);
    return filter;
}

}  // namespace rt::pixels
