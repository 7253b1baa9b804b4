#include "platform/render/Pixels.h"

#include <array>
#include <utility>

namespace rt::pixels {
namespace {

constexpr double MAX_BLUR = 255;

std::uint32_t channel(std::uint32_t pixel, int index) {
    return pixel >> (8 * index) & 0xFF;
}

std::uint32_t alphaOf(std::uint32_t pixel) {
    return pixel >> 24;
}

/// All four channels times factor / 255, two at a time.
std::uint32_t scaled(std::uint32_t pixel, std::uint32_t factor) {
    const auto pair = [factor](std::uint32_t channels) {
        const std::uint32_t product = (channels & 0x00FF00FF) * factor + 0x00800080;
        return (product + (product >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF;
    };
    return pair(pixel) | pair(pixel >> 8) << 8;
}

/// Blurs `count` lines of `length` pixels with a box `size` wide, whose two outermost pixels may count in part.
void blurLines(std::span<std::uint32_t> data, int count, int lineStep, int length, int pixelStep, double size) {
    if (!(size > 1)) return;
    size = std::min(size, MAX_BLUR);
    const int radius = static_cast<int>((size - 1) / 2);
    const auto weight = static_cast<float>(1 / size);
    const auto edgeWeight = static_cast<float>(((size - 1) / 2 - radius) / size);
    const int margin = radius + 1;

    std::vector<std::array<int, 4>> line(length + 2 * margin);
    for (int index = 0; index < count; ++index) {
        std::uint32_t* first = data.data() + static_cast<std::ptrdiff_t>(index) * lineStep;
        std::array<int, 4> sum{};
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) line[margin + i][c] = static_cast<int>(channel(first[i * pixelStep], c));
        }
        for (int i = 0; i <= radius; ++i) {
            for (int c = 0; c < 4; ++c) sum[c] += line[margin + i][c];
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c) {
                const int ahead = line[i + 2 * margin][c];
                const float value = sum[c] * weight + (line[i][c] + ahead) * edgeWeight;
                pixel |= static_cast<std::uint32_t>(value + 0.5F) << (8 * c);
                sum[c] += ahead - line[i + 1][c];
            }
            first[i * pixelStep] = pixel;
        }
    }
}

void apply(BitmapData& picture, const BlurFilter& blur) {
    for (int pass = 0; pass < blur.quality; ++pass) {
        blurLines(picture.pixels(), picture.height(), picture.width(), picture.width(), 1, blur.blurX);
        blurLines(picture.pixels(), picture.width(), 1, picture.height(), picture.width(), blur.blurY);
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
