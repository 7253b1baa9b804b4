#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace rt {
namespace {

/// The colour of a radial gradient at a point, multiplied by its alpha, worked out in full: the stops' colours and
/// alphas run straight between them, and the first and last are drawn out beyond the ends.
std::uint32_t expectedAt(const Gradient& gradient, double alpha, Point point) {
    const double t = std::clamp((point - gradient.from).length() / (gradient.to - gradient.from).length(), 0.0, 1.0);
    std::size_t next = 0;
    while (next < gradient.stops.size() && gradient.stops[next].offset <= t) ++next;
    const GradientStop& left = gradient.stops[next == 0 ? 0 : next - 1];
    const GradientStop& right = gradient.stops[std::min(next, gradient.stops.size() - 1)];
    const double share = right.offset > left.offset ? (t - left.offset) / (right.offset - left.offset) : 0;
    const double a = (left.alpha + (right.alpha - left.alpha) * share) * alpha;
    std::uint32_t colour = static_cast<std::uint32_t>(std::lround(a * 255)) << 24;
    for (int shift : {16, 8, 0}) {
        const double from = left.color >> shift & 0xFF;
        const double to = right.color >> shift & 0xFF;
        colour |= static_cast<std::uint32_t>(std::lround((from + (to - from) * share) * a)) << shift;
    }
    return colour;
}

int largestDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest =
            std::max(largest, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    }
    return largest;
}

TEST(GradientFillTest, ARadialGradientHasItsColourAtEveryPixelsCentreWithinALevel) {
    struct Case {
        const char* what;
        Gradient gradient;
        Matrix placement;
        double alpha = 1;
    };
    const std::vector<GradientStop> two{{0, 0xFFF0C0}, {1, 0x102030}};
    const std::vector<GradientStop> several{{0.2, 0xC0172C, 0.4}, {0.5, 0xF0D68C}, {0.7, 0x259DA1}, {1, 0x000000, 0}};
    const Case cases[] = {
        {"a glow", {true, {60, 50}, {60, 130}, two}, {}},
        {"a glow with stops inside its ends, faded", {true, {40, 80}, {90, 80}, several}, {}, 0.6},
        {"a glow moved", {true, {0, 0}, {0, 70}, several}, Matrix::translation(70, 90)},
        {"a glow turned and grown", {true, {0, 0}, {50, 0}, several}, Matrix{1.2, 0.7, -0.7, 1.2, 80, 70}},
    };
    for (const Case& c : cases) {
        Sprite picture;
        Sprite& faded = picture.addNew<Sprite>();
        faded.setAlpha(c.alpha);
        Shape& shape = faded.addNew<Shape>();
        shape.graphics.beginGradientFill(c.gradient);
        shape.graphics.drawRect(-400, -400, 800, 800);

        constexpr int SIZE = 160;
        BitmapData drawn(SIZE, SIZE);
        drawn.draw(picture, c.placement);
        const Matrix toGradient = c.placement.inverted();
        int largest = 0;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const std::uint32_t expected =
                    expectedAt(c.gradient, c.alpha, toGradient.apply(Point{x + 0.5, y + 0.5}));
                largest = std::max(largest,
                                   largestDifference(drawn.pixels()[static_cast<std::size_t>(y * SIZE + x)], expected));
            }
        }
        EXPECT_LE(largest, 1) << c.what;
    }
}

/// Where a drawing is placed, and how faded, in the cases that compare its drawings.
struct Placing {
    const char* what;
    Point at;
    double alpha;
};

int largestDifference(const BitmapData& a, const BitmapData& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i)
        largest = std::max(largest, largestDifference(a.pixels()[i], b.pixels()[i]));
    return largest;
}

TEST(GradientFillTest, GradientsDrawnStraightLookAsTheirStoredDrawingsDo) {
    // The renderer keeps a drawing of a graphics with gradients, to draw it again from, unless it is made only of
    // upright boxes on whole pixels, which Cairo fills as fast, or it is drawn only once.
    const Gradient down{false, {0, 10}, {0, 110}, {{0, 0xF0D68C}, {0.6, 0xC0172C, 0.5}, {1, 0x102030}}};
    const Gradient across{false, {15, 0}, {140, 0}, {{0, 0x259DA1}, {1, 0xFFF0C0, 0.8}}};
    const Gradient glow{true, {80, 60}, {80, 130}, {{0, 0xFFF6D0}, {1, 0xF1E3C0, 0}}};
    enum class Ending { Nothing, HiddenCircle, Glow };
    const auto draw = [&](Point at, double alpha, Ending ending, bool once) {
        Sprite picture;
        Shape& shape = picture.addNew<Shape>();
        shape.setPosition(at.x, at.y);
        shape.setAlpha(alpha);
        Graphics& graphics = shape.graphics;
        graphics.beginGradientFill(down);
        graphics.drawRect(10, 10, 140, 100);
        graphics.beginGradientFill(across);
        graphics.drawRect(20, 40, 110, 30);
        graphics.beginFill(0x5B3B23, 0.7);
        graphics.drawRect(60, 20, 20, 120);
        if (ending == Ending::HiddenCircle) graphics.beginFill(0, 0);
        if (ending == Ending::Glow) graphics.beginGradientFill(glow);
        if (ending != Ending::Nothing) graphics.drawCircle(80, 60, 40);
        graphics.endFill();
        BitmapData drawn(170, 150);
        once ? drawn.drawOnce(picture) : drawn.draw(picture);
        return drawn;
    };
    const Placing cases[] = {
        {"on whole pixels", {0, 0}, 1},
        {"moved by whole pixels and faded", {12, -7}, 0.6},
        {"moved by part of a pixel", {3.5, 0.25}, 1},
    };
    for (const Placing& c : cases) {
        // A circle, however faint, is no box: the boxes then go through a stored drawing.
        EXPECT_LE(largestDifference(draw(c.at, c.alpha, Ending::Nothing, false),
                                    draw(c.at, c.alpha, Ending::HiddenCircle, false)),
                  1)
            << c.what << ": boxes alone";
        EXPECT_LE(largestDifference(draw(c.at, c.alpha, Ending::Glow, false), draw(c.at, c.alpha, Ending::Glow, true)),
                  1)
            << c.what << ": drawn once";
    }
}

TEST(GradientFillTest, AWideDrawingSeenThroughANarrowMaskLooksAsItsStoredDrawingDoes) {
    // Through a mask far smaller than itself, such as a lens, a drawing with gradients is drawn straight, with no
    // stored copy; a dot of the mask far off makes the mask wide, and the drawing then goes through its stored copy.
    const Gradient down{false, {0, 20}, {0, 200}, {{0, 0x3A2416}, {1, 0x6B4428, 0.7}}};
    const Gradient glow{true, {150, 100}, {150, 160}, {{0, 0xFFF6D0}, {1, 0x22382A, 0.4}}};
    const auto draw = [&](Point at, double alpha, bool wideMask) {
        Sprite picture;
        Shape& shape = picture.addNew<Shape>();
        shape.setPosition(at.x, at.y);
        shape.setAlpha(alpha);
        shape.graphics.beginFill(0x1E1510);
        shape.graphics.drawRect(0, 0, 300, 200);
        shape.graphics.beginGradientFill(down);
        const Point field[] = {{40, 30}, {260, 30}, {290, 180}, {10, 180}};
        shape.graphics.drawPolygon(field);
        shape.graphics.beginGradientFill(glow);
        shape.graphics.drawCircle(150, 100, 60);
        shape.graphics.endFill();
        auto lens = std::make_shared<Shape>();
        lens->graphics.beginFill(0xFFFFFF);
        lens->graphics.drawCircle(160, 95, 24);
        if (wideMask) lens->graphics.drawCircle(900, 900, 1);
        lens->graphics.endFill();
        shape.setMask(lens);
        BitmapData drawn(320, 220);
        drawn.draw(picture);
        return drawn;
    };
    const Placing cases[] = {
        {"on whole pixels", {0, 0}, 1},
        {"moved by part of a pixel", {-3.4, 6.5}, 1},
        {"faded", {2.25, -1.75}, 0.6},
    };
    for (const Placing& c : cases) {
        const BitmapData narrow = draw(c.at, c.alpha, false);
        EXPECT_LE(largestDifference(narrow, draw(c.at, c.alpha, true)), 1) << c.what;
        EXPECT_NE(narrow.getPixel32(160, 95) >> 24, 0u) << c.what << ": the lens shows the drawing";
    }
}

TEST(GradientFillTest, CopiesOfOneDrawingShareItsStoredCopyAndOneThatChangesDrawsItsOwn) {
    // The rows of a list built from one clip have the same gradients, and draw from one stored drawing; a row whose
    // drawing changes afterwards makes its own and leaves the others be.
    const Gradient down{false, {0, 0}, {0, 40}, {{0, 0xF0D68C}, {1, 0x5B3B23, 0.8}}};
    const auto drawRow = [&](Graphics& graphics, Rgb mark) {
        graphics.clear();
        graphics.beginGradientFill(down);
        graphics.drawRoundRect(0, 0, 120, 40, 12);
        graphics.beginFill(mark);
        graphics.drawCircle(20, 20, 8);
        graphics.endFill();
    };
    Sprite list;
    std::vector<Shape*> rows;
    for (int i = 0; i < 3; ++i) {
        Shape& row = list.addNew<Shape>();
        row.setPosition(10, 10 + 50 * i);
        drawRow(row.graphics, 0x259DA1);
        rows.push_back(&row);
    }
    const auto drawn = [&](bool once) {
        BitmapData picture(140, 170);
        once ? picture.drawOnce(list) : picture.draw(list);
        return picture;
    };
    EXPECT_LE(largestDifference(drawn(false), drawn(true)), 1) << "shared";
    const BitmapData before = drawn(false);
    drawRow(rows[1]->graphics, 0xC0172C);
    const BitmapData after = drawn(false);
    EXPECT_LE(largestDifference(after, drawn(true)), 1) << "one changed";
    EXPECT_NE(after.getPixel32(30, 80), before.getPixel32(30, 80)) << "the changed row's mark";
    EXPECT_EQ(after.getPixel32(30, 30), before.getPixel32(30, 30)) << "the first row's mark";
    EXPECT_EQ(after.getPixel32(30, 130), before.getPixel32(30, 130)) << "the last row's mark";
}

}  // namespace
}  // namespace rt
