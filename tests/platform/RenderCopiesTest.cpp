#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <tuple>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/render/StageRenderer.h"
#include "support/Boxes.h"
#include "support/Headless.h"

namespace rt {
namespace {

int largestDifference(const BitmapData& a, const BitmapData& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            largest = std::max(largest, std::abs(static_cast<int>(a.pixels()[i] >> shift & 0xFF) -
                                                 static_cast<int>(b.pixels()[i] >> shift & 0xFF)));
        }
    }
    return largest;
}

/// A badge as the game paints them: a round plate with a rim, a translucent band over it and a star with a line
/// around it, its paths overlapping.
Shape& addBadge(DisplayObjectContainer& parent) {
    Shape& badge = parent.addNew<Shape>();
    Graphics& graphics = badge.graphics;
    graphics.lineStyle(3, 0x5B3B23);
    graphics.beginFill(0xF0D68C);
    graphics.drawCircle(0, 0, 46);
    graphics.lineStyle();
    graphics.beginFill(0xC0172C, 0.6);
    graphics.drawRoundRect(-52, -12, 104, 24, 10);
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 12 : 30;
        const double angle = i * std::numbers::pi / 5 - std::numbers::pi / 2;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    graphics.lineStyle(2, 0x203040);
    graphics.beginFill(0x259DA1);
    graphics.drawPolygon(star);
    graphics.endFill();
    return badge;
}

/// A letter as the game paints it: a soft shadow under a sheet in a gradient, with a rim, a line inside its edge, a
/// folded corner and rules.
Shape& addLetter(DisplayObjectContainer& parent) {
    Shape& letter = parent.addNew<Shape>();
    Graphics& graphics = letter.graphics;
    graphics.beginFill(0x000000, 0.3);
    graphics.drawRoundRect(-106, -141, 216, 286, 6);
    graphics.lineStyle(4, 0x8A6A2F);
    graphics.beginGradientFill(
        {.from = {0, -145}, .to = {0, 145}, .stops = {{0, 0xFAF1D8}, {0.6, 0xF1E3C0}, {1, 0xE3CC98}}});
    graphics.drawRoundRect(-110, -145, 220, 290, 6);
    graphics.lineStyle(1.5, 0xC9A24B);
    graphics.beginFill(0xE3CC98);
    const std::vector<Point> corner{{-110, -145}, {-80, -145}, {-110, -115}};
    graphics.drawPolygon(corner);
    graphics.lineStyle();
    graphics.beginFill(0x8A6A2F);
    graphics.drawRect(-85, -100, 170, 3);
    graphics.endFill();
    return letter;
}

/// A popup's panel as the game paints them: a soft shadow under a sheet in a radial gradient with a thick rim.
Shape& addPanel(DisplayObjectContainer& parent) {
    Shape& panel = parent.addNew<Shape>();
    Graphics& graphics = panel.graphics;
    graphics.beginFill(0x000000, 0.3);
    graphics.drawRoundRect(-244, -334, 500, 680, 24);
    graphics.lineStyle(6, 0x8A6A2F);
    graphics.beginGradientFill(
        {.radial = true, .from = {0, -120}, .to = {0, 420}, .stops = {{0, 0xFAF1D8}, {0.6, 0xF1E3C0}, {1, 0xE3CC98}}});
    graphics.drawRoundRect(-250, -340, 500, 680, 24);
    graphics.endFill();
    return panel;
}

/// A burst of rays as the game paints them: long translucent wedges from one point, and shorter, paler ones over
/// them. With `curved`, each wedge's sides are curves that run straight, which only Cairo fills.
Shape& addRays(DisplayObjectContainer& parent, bool curved = false) {
    Shape& rays = parent.addNew<Shape>();
    Graphics& graphics = rays.graphics;
    for (const auto& [length, color, alpha] : {std::tuple{420.0, 0xFFE08A, 0.28}, {231.0, 0xFFF6D6, 0.35}}) {
        for (int i = 0; i < 10; ++i) {
            const double angle = i * std::numbers::pi / 5 + 0.1 * (i % 3);
            const double spread = 0.09 + 0.02 * (i % 2);
            const Point a{length * std::sin(angle - spread), -length * std::cos(angle - spread)};
            const Point b{length * std::sin(angle + spread), -length * std::cos(angle + spread)};
            graphics.beginFill(color, alpha);
            graphics.moveTo(0, 0);
            for (const auto& [from, to] : {std::pair{Point{0, 0}, a}, {a, b}, {b, Point{0, 0}}}) {
                if (curved) {
                    graphics.cubicCurveTo(from + (to - from) * (1.0 / 3), from + (to - from) * (2.0 / 3), to);
                } else {
                    graphics.lineTo(to.x, to.y);
                }
            }
            graphics.endFill();
        }
    }
    return rays;
}

struct RenderCopiesTest : testing::Test, Headless {
    RenderCopiesTest() {
        stage.addNew<Bitmap>(std::make_shared<BitmapData>(Stage::WIDTH, Stage::HEIGHT, false, 0xFF2E1D12));
    }

    /// The stage drawn afresh, with no copies.
    BitmapData afresh() {
        BitmapData picture(Stage::WIDTH, Stage::HEIGHT, false);
        picture.drawOnce(stage);
        return picture;
    }

    /// A frame of the game, drawn as the window draws it.
    void play() {
        driver->step();
        runtime->render();
    }

    Stage& stage = runtime->stage();
};

TEST_F(RenderCopiesTest, AShapeDrawnFromItsCopyLooksAsDrawnAfresh) {
    // Drawn as in an earlier frame, a vector drawing is drawn from a copy made at its scale, turn and place across a
    // pixel, laid on whole pixels; one that keeps turning, from an upright copy that smoothing turns. Moving by parts
    // of a pixel or growing, it is drawn afresh.
    const struct {
        const char* what;
        std::function<void(Shape&)> place;
        mutable std::function<void(Shape&, int)> change;
        bool copied;
        int largest;  ///< channel levels
        Shape& (*add)(DisplayObjectContainer&) = addBadge;
    } cases[] = {
        {"still at parts of a pixel", [](Shape& s) { s.setPosition(100.3, 200.7); }, [](Shape&, int) {}, true, 2},
        {"still, grown and turned",
         [](Shape& s) {
             s.setPosition(300.45, 400.1);
             s.setScale(1.37);
             s.setRotation(30);
         },
         [](Shape&, int) {}, true, 2},
        {"still and faded, its paths showing through each other",
         [](Shape& s) {
             s.setPosition(200.5, 300.25);
             s.setAlpha(0.6);
         },
         [](Shape&, int) {}, true, 2},
        {"pulsing between two sizes", [](Shape& s) { s.setPosition(420.3, 200.6); },
         [](Shape& s, int frame) { s.setScale(frame % 2 ? 1.1 : 1); }, true, 2},
        {"moved by whole pixels", [](Shape& s) { s.setPosition(120.25, 500.5); },
         [](Shape& s, int frame) { s.setX(120.25 + 3 * frame); }, true, 2},
        // Smoothing softens an edge by up to an eighth of a step across it, and a thin line more.
        {"turning", [](Shape& s) { s.setPosition(320.6, 560.2); },
         [](Shape& s, int frame) {
             s.setScale(1.2);
             s.setRotation(7.5 * frame + 3);
         },
         true, 64},
        {"turning and faded",
         [](Shape& s) {
             s.setPosition(320.6, 560.2);
             s.setAlpha(0.7);
         },
         [](Shape& s, int frame) { s.setRotation(-11.0 * frame); }, true, 64},
        // The second badge, within a thirty-second of a pixel of the first, is drawn from the first one's copy; Cairo
        // samples an outline fifteen times down a pixel, so that a shift so small may cross a sample.
        {"beside a copy of itself", [](Shape& s) { s.setPosition(100.3, 200.7); },
         [&, mark = static_cast<Sprite*>(nullptr)](Shape&, int frame) mutable {
             if (frame == 1) {
                 addBadge(stage).setPosition(300.31, 200.69);
                 mark = &addBox(stage, "", {330, 230, 12, 12});
             }
             mark->setVisible(frame % 2 == 1);
         },
         true, 20},
        {"moving by parts of a pixel", [](Shape& s) { s.setPosition(50, 50); },
         [](Shape& s, int frame) { s.setPosition(50 + 0.37 * frame, 50 + 0.61 * frame); }, false, 0},
        // Growing, shrinking, turning or fading all at once, a drawing that fades as one is drawn from one copy at
        // a step of scale above its own, which smoothing lays at its scale, turn and alpha.
        {"growing", [](Shape& s) { s.setPosition(400.3, 300.6); },
         [](Shape& s, int frame) { s.setScale(1 + 0.04 * frame); }, true, 64},
        {"shrinking and turning", [](Shape& s) { s.setPosition(320.6, 560.2); },
         [](Shape& s, int frame) {
             s.setScale(1 - 0.035 * frame);
             s.setRotation(2.5 * frame - 14);
         },
         true, 64},
        {"mirrored and growing", [](Shape& s) { s.setPosition(300.5, 400.25); },
         [](Shape& s, int frame) {
             s.setScaleX(-1 - 0.03 * frame);
             s.setScaleY(1 + 0.03 * frame);
         },
         true, 64},
        {"a letter falling in: turning, shrinking and coming out of nothing",
         [](Shape& s) { s.setPosition(320.5, 300.5); },
         [](Shape& s, int frame) {
             s.setY(300.5 + 31.7 * frame);
             s.setRotation(-14 + 4.3 * frame);
             s.setScale(1.15 - 0.03 * frame);
             s.setAlpha(0.2 * frame);
         },
         true, 64, addLetter},
        {"a letter flying off: turning, shrinking and fading", [](Shape& s) { s.setPosition(320.5, 300.5); },
         [](Shape& s, int frame) {
             s.setY(300.5 + 41.3 * frame);
             s.setRotation(2.5 * frame);
             s.setScale(1 - 0.035 * frame);
             s.setAlpha(1 - 0.15 * frame);
         },
         true, 64, addLetter},
        // Rays filled by the renderer itself, not by Cairo: a part drawn again matches the whole.
        {"rays growing, turning and fading", [](Shape& s) { s.setPosition(320.3, 560.6); },
         [](Shape& s, int frame) {
             s.setScale(0.2 + 0.45 * frame);
             s.setRotation(13.3 * frame);
             s.setAlpha(0.2 * frame);
         },
         true, 0, [](DisplayObjectContainer& parent) -> Shape& { return addRays(parent); }},
        // Paths without a gradient that show through each other fade one by one, so each alpha is a copy of its own.
        {"turning and fading, its paths showing through each other", [](Shape& s) { s.setPosition(320, 560); },
         [](Shape& s, int frame) {
             s.setRotation(9.0 * frame);
             s.setAlpha(1 - 0.1 * frame);
         },
         false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape& badge = c.add(stage);
        c.place(badge);
        // A mark blinking over a corner of it draws it again in part on every frame.
        Sprite& mark = addBox(stage, "mark", {badge.x() + 20, badge.y() + 20, 12, 12}, 0xFFFFFF);
        for (int frame = 1; frame <= 4; ++frame) {
            c.change(badge, frame);
            mark.setVisible(frame % 2 == 0);
            play();
        }
        EXPECT_EQ(Canvas::copyBytes() > 0, c.copied);
        const int largest = largestDifference(runtime->display(), afresh());
        EXPECT_LE(largest, c.largest);
        while (stage.numChildren() > 1) stage.removeChildAt(1);
        play();
        Canvas::letIdleCopiesGo();
    }
}

TEST_F(RenderCopiesTest, ADrawingSpringingOpenSharesItsCopyAtRestWithItsStoredDrawing) {
    // A panel in a gradient grows within a step below its size, overshoots and comes to rest, fading in: the copy it
    // is laid from while it grows is its drawing at rest, kept once, and the stored drawing it rests on.
    Shape& panel = addPanel(stage);
    panel.setPosition(320, 500);
    Sprite& mark = addBox(stage, "mark", {340, 520, 12, 12}, 0xFFFFFF);
    const struct {
        double scale;
        double alpha;
    } frames[] = {{0.88, 0.2}, {0.9, 0.3}, {0.92, 0.4}, {0.94, 0.5}, {0.96, 0.6},
                  {0.98, 0.8}, {1.08, 1},  {1.03, 1},   {1, 1},      {1, 1}};
    int frame = 0;
    for (const auto& [scale, alpha] : frames) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        panel.setScale(scale);
        panel.setAlpha(alpha);
        mark.setVisible(frame % 2 == 0);
        play();
        EXPECT_LE(largestDifference(runtime->display(), afresh()), 64);
    }
    const Rectangle box = panel.graphics.boundsUnder({});
    const auto width = static_cast<std::size_t>(std::ceil(box.right()) - std::floor(box.x));
    const auto height = static_cast<std::size_t>(std::ceil(box.bottom()) - std::floor(box.y));
    EXPECT_EQ(Canvas::copyBytes(), 0U);
    EXPECT_EQ(Canvas::storedDrawingBytes(), 4 * width * height) << "one drawing at rest";
}

TEST_F(RenderCopiesTest, ADrawingFadedAsOneLooksTheSameDrawnInPartAsWhole) {
    // Growing by a step of scale at every frame, the letter is drawn afresh and faded as one, while a mark blinking
    // over its corner draws it again only there.
    Shape& letter = addLetter(stage);
    letter.setPosition(320.5, 500.25);
    Sprite& mark = addBox(stage, "mark", {340, 520, 12, 12}, 0xFFFFFF);
    int frame = 0;
    for (const double scale : {0.5, 0.62, 0.75, 0.9, 1.1, 1.3}) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        letter.setScale(scale);
        letter.setAlpha(0.15 * frame);
        play();
        mark.setVisible(frame % 2 == 0);
        driver->step();
        runtime->render();
        EXPECT_TRUE(std::ranges::equal(runtime->display().pixels(), afresh().pixels()));
    }
}

TEST_F(RenderCopiesTest, CopiesComingAndGoingLeaveTheDisplayAsDrawnWhole) {
    // Badges that move, stop, turn and stop turning, drawn in part by a mark blinking over their corners: on every
    // frame the display is as a drawing of everything would make it.
    Shape& sliding = addBadge(stage);
    Shape& turning = addBadge(stage);
    turning.setPosition(320.4, 600.6);
    Sprite& mark = addBox(stage, "mark", {120, 180, 260, 440}, 0xFFFFFF);
    mark.setAlpha(0.3);
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame < 10 || (frame >= 20 && frame < 25)) sliding.setPosition(100 + 7.3 * frame, 200 + 3.1 * frame);
        if (frame >= 5 && frame < 30) turning.setRotation(frame * 9.5);
        mark.setVisible(frame % 3 != 0);
        mark.setX(120 + frame % 2);
        driver->step();
        runtime->render();
        const BitmapData part = runtime->display();
        stage.markDirty();
        runtime->render();
        EXPECT_TRUE(std::ranges::equal(part.pixels(), runtime->display().pixels()));
    }
    EXPECT_GT(Canvas::copyBytes(), 0U);
}

TEST_F(RenderCopiesTest, CopiesReleasedOrNotDrawnForASecondGoAndAreMadeAgainAlike) {
    Shape& badge = addBadge(stage);
    badge.setPosition(100.5, 100.5);
    Sprite& mark = addBox(stage, "mark", {120, 120, 10, 10});
    Sprite& far = addBox(stage, "far", {500, 1000, 10, 10});
    for (int frame = 0; frame < 3; ++frame) {
        mark.setVisible(frame % 2 == 0);
        driver->step();
        runtime->render();
    }
    const BitmapData drawn = runtime->display();
    ASSERT_GT(Canvas::copyBytes(), 0U);
    Canvas::letIdleCopiesGo();
    EXPECT_GT(Canvas::copyBytes(), 0U) << "drawn in the last second";
    // A shape that will not show for a while lets go of its own at once.
    badge.releaseDrawings();
    EXPECT_EQ(Canvas::copyBytes(), 0U) << "released";
    mark.setVisible(false);
    driver->step();
    runtime->render();
    mark.setVisible(true);
    driver->step();
    EXPECT_TRUE(std::ranges::equal(driver->screenshot().pixels(), drawn.pixels())) << "made again after its release";
    ASSERT_GT(Canvas::copyBytes(), 0U);

    // Only something far from it changes for a second.
    for (int frame = 1; frame <= Stage::DEFAULT_FRAME_RATE + 1; ++frame) {
        far.setVisible(frame % 2 == 0);
        driver->step();
        runtime->render();
    }
    Canvas::letIdleCopiesGo();
    EXPECT_EQ(Canvas::copyBytes(), 0U);
    far.setVisible(true);
    mark.setVisible(false);
    driver->step();
    runtime->render();
    mark.setVisible(true);
    driver->step();
    EXPECT_TRUE(std::ranges::equal(driver->screenshot().pixels(), drawn.pixels())) << "its copy made again";
}

TEST_F(RenderCopiesTest, CopiesStayWithinTheirBudgetWhereMoreShowThanItHolds) {
    // Badges at rest, each at its own scale and so with a copy of its own, each drawn again in part on every frame by a
    // mark blinking over it, together more than the copies may hold; then others take their place. The copies make room
    // before each new one, and what does not fit is drawn directly.
    std::vector<Sprite*> marks;
    const auto addBadges = [&](double top) {
        while (stage.numChildren() > 1) stage.removeChildAt(1);
        marks.clear();
        for (int i = 0; i < 60; ++i) {
            Shape& badge = addBadge(stage);
            badge.setPosition(64.25 + 128 * (i % 5), top + 90 * (i / 5));
            badge.setScale(1.8 + 0.01 * i);
            marks.push_back(&addBox(stage, "mark", {badge.x() + 30, badge.y() + 30, 8, 8}, 0xFFFFFF));
        }
    };
    addBadges(60.5);
    std::size_t most = 0;
    for (int frame = 0; frame < 3 * Stage::DEFAULT_FRAME_RATE; ++frame) {
        if (frame == Stage::DEFAULT_FRAME_RATE) addBadges(90.5);
        for (Sprite* mark : marks) mark->setVisible(frame % 2 == 0);
        play();
        most = std::max(most, Canvas::copyBytes());
    }
    EXPECT_GT(most, Canvas::COPIES_BUDGET / 2);
    EXPECT_LE(most, Canvas::COPIES_BUDGET) << most;
    // Copies at a scale are laid by smoothing, which the table above allows as much.
    EXPECT_LE(largestDifference(runtime->display(), afresh()), 64);
}

TEST_F(RenderCopiesTest, RaysFilledByTheRendererLookAsCairoFillsThem) {
    // Plain convex outlines that are not upright boxes, as rays, are filled on the pixels themselves by the share of
    // each pixel they cover; Cairo samples that share on a grid, so that the two differ by a few levels at the edges
    // (9 at most here, where the rays meet).
    const struct {
        const char* what;
        double scale;
        double rotation;
        double alpha;
    } cases[] = {
        {"small", 0.2, 0, 1},
        {"at rest", 1, 0, 1},
        {"grown and turned", 1.5, 40, 0.8},
        {"faded", 1.7, 63.5, 0.3},
        {"turned by parts of a degree", 2, 80.7, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapData drawn[2] = {{Stage::WIDTH, Stage::HEIGHT, false}, {Stage::WIDTH, Stage::HEIGHT, false}};
        for (const bool curved : {false, true}) {
            Shape& rays = addRays(stage, curved);
            rays.setPosition(320.3, 560.6);
            rays.setScale(c.scale);
            rays.setRotation(c.rotation);
            rays.setAlpha(c.alpha);
            drawn[curved] = afresh();
            stage.removeChild(rays);
        }
        EXPECT_FALSE(std::ranges::equal(drawn[0].pixels(), afresh().pixels())) << "the rays show";
        EXPECT_LE(largestDifference(drawn[0], drawn[1]), 12);

        // Moved by whole pixels, as into a stored drawing and out of it, they cover the same shares of the same pixels.
        Shape& moved = addRays(stage);
        moved.setPosition(320.3 + 7, 560.6 - 3);
        moved.setScale(c.scale);
        moved.setRotation(c.rotation);
        moved.setAlpha(c.alpha);
        const BitmapData shifted = afresh();
        stage.removeChild(moved);
        int unlike = 0;
        for (int y = 0; y < Stage::HEIGHT - 3; ++y) {
            for (int x = 0; x < Stage::WIDTH - 7; ++x)
                unlike += drawn[0].getPixel32(x, y + 3) != shifted.getPixel32(x + 7, y);
        }
        EXPECT_EQ(unlike, 0);
    }
}

TEST_F(RenderCopiesTest, ALayerOfEffectsDrawnFromWhatItLastMadeLooksAsDrawnAfresh) {
    // A badge with a glow, or blurred, or tinted, while a mark blinks over the edge of its glow so that only part of
    // it is drawn again on most frames: the layer its effects made is drawn again where its pixels are the same, and
    // worked out again where anything of them changed. Either way every frame is as a fresh drawing of everything.
    const struct {
        const char* what;
        mutable std::function<void(Shape&, int)> change;
    } cases[] = {
        {"standing still", [](Shape&, int) {}},
        {"moved by whole pixels", [](Shape& s, int frame) { s.setX(200.5 + 3 * frame); }},
        {"moving by parts of a pixel", [](Shape& s, int frame) { s.setPosition(200.5 + 0.37 * frame, 300.25); }},
        {"its glow growing",
         [](Shape& s, int frame) {
             s.setFilters({GlowFilter{.color = 0xFFC86A, .alpha = 0.7, .blur = {10.0 + frame, 10.0 + frame, 1}}});
         }},
        {"redrawn in another colour every other frame",
         [](Shape& s, int frame) {
             s.graphics.clear();
             s.graphics.beginFill(frame % 2 ? 0xF0D68C : 0x259DA1);
             s.graphics.drawCircle(0, 0, 46);
         }},
        {"blurred and tinted, fading",
         [](Shape& s, int frame) {
             s.setFilters({BlurFilter{4, 4, 3}});
             s.setColorTransform({.redMultiplier = 0.5, .blueOffset = 40});
             s.setAlpha(1 - 0.1 * frame);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape& badge = addBadge(stage);
        badge.setPosition(200.5, 300.25);
        badge.setFilters({GlowFilter{.color = 0xFFC86A, .alpha = 0.7, .blur = {14, 14, 1}}});
        Sprite& mark = addBox(stage, "mark", {badge.x() + 50, badge.y() - 8, 10, 10}, 0xFFFFFF);
        for (int frame = 1; frame <= 6; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            c.change(badge, frame);
            mark.setVisible(frame % 2 == 0);
            play();
            EXPECT_EQ(largestDifference(runtime->display(), afresh()), 0);
        }
        EXPECT_GT(Canvas::copyBytes(), 0U);
        while (stage.numChildren() > 1) stage.removeChildAt(1);
        // Not drawn for a second while the stage is, its layer goes.
        Sprite& far = addBox(stage, "far", {500, 1000, 10, 10});
        for (int frame = 0; frame <= Stage::DEFAULT_FRAME_RATE; ++frame) {
            far.setVisible(frame % 2 == 0);
            play();
        }
        Canvas::letIdleCopiesGo();
        EXPECT_EQ(Canvas::copyBytes(), 0U);
        stage.removeChild(far);
    }
}

}  // namespace
}  // namespace rt
