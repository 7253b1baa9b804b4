#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

/// What a picture shows, read from its pixels.
namespace drawn {

struct Rgb {
    int r, g, b;
};

inline Rgb rgb(std::uint32_t pixel) {
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)};
}

inline bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    const Rgb x = rgb(a), y = rgb(b);
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance && std::abs(x.b - y.b) <= tolerance;
}

/// Whether every pixel is, within a shade or two, the colour of the first: a screen that shows nothing.
inline bool oneFlatColour(const rt::BitmapData& picture) {
    const std::uint32_t first = picture.getPixel32(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!near(picture.getPixel32(x, y), first, 2)) return false;
        }
    }
    return true;
}

/// The smallest box, in pixels, around the pixels of `area` for which `ink` holds; none when there are none.
inline std::optional<rt::Rectangle> inkBox(const rt::BitmapData& picture, const rt::Rectangle& area,
                                           const std::function<bool(Rgb)>& ink) {
    int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
    const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
    const int x1 = std::min(picture.width(), static_cast<int>(area.x + area.width));
    const int y1 = std::min(picture.height(), static_cast<int>(area.y + area.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!ink(rgb(picture.getPixel32(x, y)))) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return std::nullopt;
    return rt::Rectangle{static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
                         static_cast<double>(bottom - top + 1)};
}

/// The share of the display's pixels that differ from `cover` drawn alone, where it stands, over black: what shows
/// of the scene under it. 0 when it covers the scene everywhere.
inline double showingThrough(const rt::BitmapData& display, rt::DisplayObject& cover) {
    rt::BitmapData alone(display.width(), display.height(), false, 0xFF000000);
    // Where the display is taller or wider than the stage, the stage stands in its middle.
    const rt::Point offset = cover.stage() ? cover.stage()->displayOffset() : rt::Point{};
    alone.draw(cover, cover.globalMatrix().then(rt::Matrix::translation(offset.x, offset.y)));
    // Both are opaque, so their stored pixels are their colours.
    const std::span<const std::uint32_t> shown = display.pixels(), expected = std::as_const(alone).pixels();
    int differing = 0;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        differing += shown[index] != expected[index] && !near(shown[index], expected[index], 8);
    }
    return static_cast<double>(differing) / (display.width() * display.height());
}

}  // namespace drawn
