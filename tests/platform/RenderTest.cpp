/*
 * Draws small scenes and checks the pixels that come out: against stored images, against numbers
 * worked out by hand, or against another drawing of the same scene. Tests of the stage build
 * objects on it through the fixture and read the result from a screenshot or from what render()
 * returns. Tests of bitmaps work on pictures of their own and leave the stage alone. The larger
 * scenes are defined as named clips in the runtime's assets and then created by that name, so the
 * definition has to come before the creation.
 */
#include <gmock/gmock.h>
#include <malloc.h>

#include "platform/asset/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/Canvas.h"
#include "platform/text/TextField.h"
#include "support/Boxes.h"
#include "support/ExpectedImage.h"
#include "support/Headless.h"
#include "support/ProcessStatus.h"

namespace rt {
namespace {

/// What the program has allocated; under the sanitizers, whose allocator keeps its own books, 0.
std::size_t allocatedBytes() {
    if (SANITIZED) return 0;
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so a big
    // drawing can lie in either and the two are added up.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Colours are ARGB with alpha in the top byte, so both are fully opaque. BLACK is also what the
// stage tests read where nothing shows.
constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

struct RenderTest : testing::Test, Headless {
    // Each call takes a new screenshot, so a change made just before it is in the pixel returned.
    std::uint32_t pixel(int x, int y) { return driver->screenshot().getPixel32(x, y); }

    // Bases are built before members, so the Headless part and its runtime exist when this
    // reference is bound.
    Stage& stage = runtime->stage();
};

TEST_F(RenderTest, AMaskedRotatedContainerMatchesItsStoredImage) {
    // The pentagon "window" and the clip it masks are siblings inside the container turned by 30
    // degrees, so the mask turns with what it cuts. The glowing circle reaches down to 60 + 40 =
    // 100, past the pentagon's foot at 80, so the mask has to cut the circle and its glow as well
    // as the gradient and the text.
    runtime->assets().defineClip("Scene", R"({"children": [
        {"shape": {"rect": [0, 0, 240, 240], "fill": "#203040"}},
        {"x": 120, "y": 120, "rotation": 30, "clip": {"children": [
            {"name": "window", "shape": {"polygon": [0, -100, 95, -30, 60, 80, -60, 80, -95, -30], "fill": "#000000"}},
            {"mask": "window", "clip": {"children": [
                {"shape": {"rect": [-120, -120, 240, 240],
                           "fill": {"linear": [-90, 0, 90, 0], "stops": [[0, "#C0172C"], [1, "#F0D68C"]]}}},
                {"shape": {"circle": [50, 60, 40], "fill": "#259DA1"}, "glow": {"color": "#FFFFFF", "blur": 12}},
                {"text": {"rect": [-120, -40, 240, 60], "size": 44, "align": "center", "html": "鑑定<b>済み</b>"}}]}}]}}]})");
    BitmapData picture(240, 240);
    picture.draw(MovieClip("Scene"));
    EXPECT_TRUE(matchesExpectedImage(picture, "masked_rotated"));
}

TEST_F(RenderTest, AMaskOfSeveralPartsShowsTheirUnionAndAnEmptyOneNothing) {
    Sprite& sheet = addBox(stage, "sheet", {0, 0, 100, 100});
    Sprite& mask = stage.addNew<Sprite>();
    // The mask has no content yet. An empty mask has to hide the whole sheet rather than count as
    // no mask, which is why (5, 5) is black.
    sheet.setMask(shared(mask));
    EXPECT_EQ(pixel(5, 5), BLACK);

    // Only the shape of a mask counts: this part is nearly transparent, yet the sheet must show
    // through it at full strength at (5, 5).
    addBox<Shape>(mask, "", {0, 0, 20, 20}, 0xFF0000).setAlpha(0.1);
    addBox<Shape>(mask, "", {10, 10, 20, 20}, 0xFF0000);
    EXPECT_EQ(pixel(5, 5), WHITE);
    // (15, 15) lies in both squares, so a rule that cancels overlapping parts would leave a hole
    // here. (25, 5) is within the second square's columns but above its top at 10, so neither part
    // covers it.
    EXPECT_EQ(pixel(15, 15), WHITE);
    EXPECT_EQ(pixel(25, 5), BLACK);
}

TEST_F(RenderTest, AlphaColourTransformsAndBlendModesReachTheChildren) {
    Sprite& group = stage.addNew<Sprite>();
    addBox(group, "", {0, 0, 10, 10}, 0xC86400);
    // Brightness -0.3 multiplies each channel by 0.7: 0xC8 = 200 becomes 140 = 0x8C and 0x64 = 100
    // becomes 70 = 0x46. The transform is set on the group but must reach the box inside it.
    group.setColorTransform(ColorTransform::brightness(-0.3));
    EXPECT_EQ(pixel(5, 5), 0xFF8C4600);
    // The transform is put back to the identity first, so that the next value shows the alpha
    // alone: half of 200 and of 100 over black gives 0x64 and 0x32.
    group.setColorTransform({});
    group.setAlpha(0.5);
    EXPECT_EQ(pixel(5, 5), 0xFF643200);

    // Add sums the channels with what lies below: 0x64 + 0x10 = 0x74, 0x32 + 0x10 = 0x42 and 0 +
    // 0x10 = 0x10.
    addBox(stage, "", {0, 0, 10, 10}, 0x101010).setBlendMode(BlendMode::Add);
    EXPECT_EQ(pixel(5, 5), 0xFF744210);
}

TEST_F(RenderTest, TheStageLiesCentredInALargerDisplay) {
    addBox(stage, "", {0, 0, 1, 1});
    // The stage is 640 by 1120 and keeps its scale, so the margins are (840 - 640) / 2 = 100 and
    // (1270 - 1120) / 2 = 75. The box of one pixel at the stage's origin must therefore show at
    // exactly (100, 75).
    stage.setDisplaySize(840, 1270);
    EXPECT_EQ(pixel(100, 75), WHITE);
    EXPECT_EQ(runtime->display().width(), 840);
}

TEST_F(RenderTest, OnlyAChangeThatCanBeSeenRedraws) {
    Sprite& box = addBox(stage, "", {0, 0, 10, 10});
    Sprite& hidden = addBox(stage, "", {0, 0, 10, 10});
    hidden.setVisible(false);
    // The mask is never put on the stage, and the bitmap below shares its picture with this test,
    // so changes to either reach the screen only through the objects that use them.
    const auto mask = std::make_shared<Shape>();
    box.setMask(mask);
    TextField& text = stage.addNew<TextField>();
    const auto picture = std::make_shared<BitmapData>(4, 4);
    stage.addNew<Bitmap>(picture);

    // Each step pairs a change with whether the next render() must redraw. The steps run in order
    // on the same objects, so an entry depends on those before it: setting the box's x to 0
    // changes nothing because it is still there, and the second setText finds the same words in
    // place. The box counts as seen even while its mask is empty.
    const std::pair<std::function<void()>, bool> changes[] = {
        {[&] { driver->step(); }, false},
        {[&] { box.setX(0); }, false},
        {[&] { hidden.setX(5); }, false},
        {[&] { box.setX(5); }, true},
        {[&] { mask->graphics.drawRect(0, 0, 5, 5); }, true},
        {[&] { text.setText("宝"); }, true},
        {[&] { text.setText("宝"); }, false},
        {[&] { picture->setPixel32(0, 0, WHITE); }, true},
        {[&] { picture->dispose(); }, true},
        {[&] { box.setVisible(false); }, true},
        {[&] { text.removeFromParent(); }, true},
    };
    // Draws what the set-up left pending; otherwise the first step, which changes nothing, would
    // be blamed for it.
    runtime->render();
    for (const auto& change : changes) {
        change.first();
        // The difference of the two addresses is the entry's index in the table, which names the
        // failing step.
        EXPECT_EQ(runtime->render(), change.second) << "change " << &change - changes;
    }
}

TEST_F(RenderTest, GradientsAndTextsPreparedAheadOfTheFirstDrawingLookTheSame) {
    // Gradients stored plain, under a fading parent, in a layer for a glow, masked, moved by part of a pixel; scaled,
    // which is never stored; and hidden. Texts beside them, kept as pictures at their scales.
    runtime->assets().defineClip("Prepared", R"({"children": [
        {"shape": {"rect": [0, 0, 240, 240], "fill": {"radial": [120, 120, 170],
                                                      "stops": [[0, "#F0D68C"], [1, "#203040"]]}}},
        {"alpha": 0.5, "clip": {"children": [
            {"shape": {"circle": [60, 60, 40], "fill": {"linear": [20, 0, 100, 0],
                                                        "stops": [[0, "#C0172C"], [1, "#259DA1", 0.4]]}}},
            {"shape": {"rect": [40, 40, 60, 60], "fill": {"radial": [70, 70, 30],
                                                          "stops": [[0, "#FFFFFF"], [1, "#000000", 0]]}}},
            {"text": {"rect": [0, 100, 120, 30], "size": 20, "color": "#FFFFFF", "text": "鑑定ア0"}}]}},
        {"x": 150, "y": 40, "glow": {"color": "#FFFFFF", "blur": 8}, "clip": {"children": [
            {"shape": {"circle": [30, 30, 30], "fill": {"radial": [30, 30, 30],
                                                        "stops": [[0, "#259DA1"], [1, "#102030"]]}}},
            {"text": {"rect": [0, 20, 60, 30], "size": 16, "bold": true, "align": "center", "text": "済み"}}]}},
        {"x": 20, "y": 150, "clip": {"children": [
            {"name": "window", "shape": {"circle": [40, 40, 35], "fill": "#000000"}},
            {"mask": "window", "shape": {"rect": [0, 0, 80, 80], "fill": {"linear": [0, 0, 80, 80],
                                                                     "stops": [[0, "#C0172C"], [1, "#F0D68C"]]}}}]}},
        {"x": 120.4, "y": 150.7, "shape": {"circle": [20, 20, 20], "fill": {"radial": [20, 20, 20],
                                                                      "stops": [[0, "#FFFFFF"], [1, "#C0172C"]]}}},
        {"x": 170, "y": 150, "scaleX": 1.5, "shape": {"rect": [0, 0, 40, 40], "fill": {"linear": [0, 0, 40, 0],
                                                                         "stops": [[0, "#000000"], [1, "#FFFFFF"]]}}},
        {"visible": false, "shape": {"rect": [0, 0, 240, 240], "fill": {"linear": [0, 0, 240, 0],
                                                                     "stops": [[0, "#000000"], [1, "#FFFFFF"]]}}},
        {"x": 10.5, "y": 200, "scaleX": 1.5, "scaleY": 1.5, "text": {"rect": [0, 0, 150, 24], "size": 14,
                                                                     "html": "鑑定<b>済み</b>"}}]})");
    // Makes a new scene, prepares it if aheadMs is not negative, shows it, and takes it off again
    // so that the next drawing starts from an empty stage. Preparing comes before addChild, while
    // the scene is still off the stage, and is given the stage it will go to.
    const auto drawn = [&](double aheadMs) {
        const std::shared_ptr<DisplayObject> scene = runtime->assets().create("Prepared");
        if (aheadMs >= 0) {
            // With no time at all prepareDrawing must return false, and with 1000 ms it must
            // return true. In both cases the picture that follows must be the same.
            EXPECT_EQ(runtime->prepareDrawing(*scene, stage, aheadMs), aheadMs > 0) << aheadMs << " ms ahead";
        }
        stage.addChild(scene);
        BitmapData picture = driver->screenshot();
        scene->removeFromParent();
        return picture;
    };
    // A negative time skips the preparation, which makes this the drawing that the others are held
    // against, pixel for pixel and with no tolerance.
    const BitmapData plain = drawn(-1);
    for (const double aheadMs : {0.0, 1000.0}) {
        const BitmapData ahead = drawn(aheadMs);
        EXPECT_TRUE(std::ranges::equal(ahead.pixels(), plain.pixels())) << aheadMs << " ms ahead";
    }
}

TEST_F(RenderTest, DrawingsLetGoAreMadeAgainAlikeWhenTheyShowAgain) {
    // A wide stored gradient, steady texts, one of them scaled, and a later frame's gradient and text, drawn once and
    // then left off the timeline.
    runtime->assets().defineClip("Parked", R"({"children": [
        {"shape": {"rect": [0, 0, 400, 400], "fill": {"radial": [200, 200, 260],
                                                      "stops": [[0, "#F0D68C"], [1, "#203040"]]}}},
        {"x": 20, "y": 20, "text": {"rect": [0, 0, 200, 30], "size": 20, "color": "#FFFFFF", "text": "鑑定済み"}},
        {"x": 120.5, "y": 130, "shape": {"rect": [0, 0, 50, 20], "fill": "#FFFFFF", "stroke": "#000000", "thickness": 2}},
        {"x": 20.5, "y": 300, "scaleX": 1.5, "scaleY": 1.5, "text": {"rect": [0, 0, 150, 24], "size": 14,
                                                                     "html": "値<b>札</b>"}},
        {"name": "card", "x": 200, "y": 80, "clip": {"frames": 2, "children": [
            {"frames": [2, 2], "shape": {"circle": [60, 60, 60], "fill": {"linear": [0, 0, 120, 0],
                                                                      "stops": [[0, "#C0172C"], [1, "#259DA1"]]}}},
            {"frames": [2, 2], "text": {"rect": [0, 40, 120, 30], "size": 18, "align": "center", "text": "ヒント"}}]}}]})");
    const std::shared_ptr<DisplayObject> scene = runtime->assets().create("Parked");
    // A dynamic_cast to a reference throws when the type is wrong, so a scene or a card that is no
    // MovieClip ends the test here.
    auto& card = dynamic_cast<MovieClip&>(*dynamic_cast<MovieClip&>(*scene).findChild("card"));
    // The card's children exist on frame 2 only. Drawing that frame once gives them drawings to
    // let go of, and going back to frame 1 then leaves them off the timeline, with nothing of the
    // card showing.
    card.gotoAndStop(2);
    stage.addChild(scene);
    const BitmapData later = driver->screenshot();
    card.gotoAndStop(1);
    const BitmapData first = driver->screenshot();
    scene->removeFromParent();
    // Measured after the scene has left the stage, so that the difference is due to
    // releaseDrawings alone.
    const std::size_t held = allocatedBytes();
    scene->releaseDrawings();
    // The gradient covers 400 by 400 pixels of 4 bytes, so at least 640000 bytes must come back.
    // Under the sanitizers both readings are 0, and so is the bound.
    EXPECT_GE(held - allocatedBytes(), SANITIZED ? 0 : 400 * 400 * 4) << "the wide gradient's drawing went";

    stage.addChild(scene);
    EXPECT_TRUE(std::ranges::equal(driver->screenshot().pixels(), first.pixels()));
    // Let go a second time while the card stands on frame 1, then shown on frame 2: the gradient
    // and text of that frame must come back exactly as in the first drawing.
    scene->removeFromParent();
    scene->releaseDrawings();
    card.gotoAndStop(2);
    stage.addChild(scene);
    EXPECT_TRUE(std::ranges::equal(driver->screenshot().pixels(), later.pixels())) << "the later frame's too";
}

TEST_F(RenderTest, ABlurSpreadsAPixelEvenlyWithoutDarkeningIt) {
    BitmapData dot(5, 5);
    dot.setPixel32(2, 2, 0xFFFF0000);
    // Source and target are the same bitmap, so the filter must not read pixels that it has
    // already written.
    dot.applyFilter(dot, dot.rect(), {}, BlurFilter{2, 2, 1});
    // A blur of 2 weighs a pixel and its two neighbours 1/4, 1/2, 1/4 along each axis. The middle
    // keeps 1/2 * 1/2 of 255, about 64 = 0x40; a side gets 1/8, 0x20; a corner 1/16, 0x10; two
    // pixels away nothing arrives. Only the alpha is spread: the red reads back as 0xFF everywhere
    // the dot reaches.
    EXPECT_EQ(dot.getPixel32(2, 2), 0x40FF0000U);
    for (const auto& [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}}) EXPECT_EQ(dot.getPixel32(x, y), 0x20FF0000U);
    EXPECT_EQ(dot.getPixel32(1, 1), 0x10FF0000U);
    EXPECT_EQ(dot.getPixel32(0, 2), 0U);

    BitmapData flat(40, 40, true, 0xFF336699);
    // A box of 7 reaches 3 pixels to each side, so three passes reach 9. The pixel at (20, 20) is
    // farther than that from every edge, and averaging equal colours must give back exactly the
    // same colour, with no loss by rounding.
    flat.applyFilter(flat, flat.rect(), {}, BlurFilter{7, 7, 3});
    EXPECT_EQ(flat.getPixel32(20, 20), 0xFF336699);
}

TEST_F(RenderTest, ABrushErasesItsOwnShapeEvenOverTheEdge) {
    BitmapData brush(3, 3, true, 0x01000000);
    // The brush has alpha 1 in eight pixels and is empty in its last corner, which makes its shape
    // uneven and shows whether the offsets are right.
    brush.setPixel32(2, 2, 0);
    BitmapData dirt(10, 10, true, WHITE);
    const auto wipe = [&](Point at) {
        // Pixels of the brush greater than 1 clear the dirt under them, and the count of them is
        // returned. 0x01000000 passes the comparison and 0 does not.
        return dirt.threshold(brush, brush.rect(), at, BitmapData::Compare::Greater, 1);
    };

    EXPECT_EQ(wipe({4, 4}), 8);
    EXPECT_EQ(dirt.getPixel32(4, 4), 0U);
    EXPECT_EQ(dirt.getPixel32(6, 6), WHITE);
    // At (-1, -1) only the brush's lower right 2 by 2 pixels fall on the dirt, and one of those is
    // the empty corner, so 3 count. At (9, 9) only the brush's first pixel does, and at (500,
    // -500) none.
    EXPECT_EQ(wipe({-1, -1}), 3);
    EXPECT_EQ(wipe({9, 9}), 1);
    EXPECT_EQ(wipe({500, -500}), 0);
}

TEST_F(RenderTest, CopyingReplacesOrMergesAndMayOverlap) {
    const BitmapData veil(1, 1, true, 0x80000000);
    BitmapData strip(4, 1, true, WHITE);
    // Without the last argument the pixel is replaced, alpha included, so the white below is lost.
    // With it the veil is laid over the white: 255 * (1 - 128 / 255) = 127 = 0x7F, still opaque.
    strip.copyPixels(veil, veil.rect(), {0, 0});
    strip.copyPixels(veil, veil.rect(), {1, 0}, true);
    // Moves the row one to the right within itself, and the last pixel falls off the edge. A plain
    // copy from left to right would read pixels it had just written and smear the first one over
    // the whole row.
    strip.copyPixels(strip, strip.rect(), {1, 0});
    EXPECT_THAT(std::vector(strip.pixels().begin(), strip.pixels().end()),
                testing::ElementsAre(0x80000000, 0x80000000, 0xFF7F7F7F, WHITE));
}

/// A smoothed picture as the exact sums give it: each pixel's centre traced back into the picture, the four nearest
/// pixels weighed by distance, nothing beyond the edges, and the result laid over the target at `alpha`.
std::uint32_t smoothedByHand(const BitmapData& picture, const Matrix& back, double alpha, int x, int y,
                             std::uint32_t under) {
    const Point at = back.apply(Point{x + 0.5, y + 0.5});
    // Pixel centres lie at half numbers, hence the shift by 0.5. For at.x = 3.2 the left neighbour
    // is floor(2.7) = 2, centred at 2.5, and across is 0.7, so the pixel to the right gets 0.7 of
    // the weight.
    const double left = std::floor(at.x - 0.5);
    const double top = std::floor(at.y - 0.5);
    const double across = at.x - 0.5 - left;
    const double down = at.y - 0.5 - top;
    const auto source = [&](double column, double row, int shift) -> double {
        if (column < 0 || row < 0 || column >= picture.width() || row >= picture.height()) return 0;
        const std::uint32_t pixel =
            picture.pixels()[static_cast<int>(row) * picture.width() + static_cast<int>(column)];
        // An opaque picture counts as alpha 255 whatever its stored top byte holds. Its edges
        // still fade, because outside the picture even alpha is 0.
        return (picture.transparent() || shift != 24 ? pixel >> shift & 0xFF : 0xFF);
    };
    double laid[4];
    for (int channel = 0; channel < 4; ++channel) {
        const int shift = 8 * channel;
        laid[channel] =
            alpha * ((source(left, top, shift) * (1 - across) + source(left + 1, top, shift) * across) * (1 - down) +
                     (source(left, top + 1, shift) * (1 - across) + source(left + 1, top + 1, shift) * across) * down);
    }
    std::uint32_t result = 0;
    // Needs a loop of its own: laid[3], the alpha of what is laid on top, is the last value worked
    // out above, yet it decides how much of the target stays visible in every channel.
    for (int channel = 0; channel < 4; ++channel) {
        const double below = under >> (8 * channel) & 0xFF;
        result |= static_cast<std::uint32_t>(std::lround(laid[channel] + below * (1 - laid[3] / 255))) << (8 * channel);
    }
    return result;
}

TEST_F(RenderTest, ATurnedScaledFadedPictureIsSmoothedAsTheExactSumsGiveIt) {
    // Channels that change steeply but smoothly, so that a sample half a pixel off would show.
    const auto paint = [](bool transparent) {
        auto picture = std::make_shared<BitmapData>(23, 17, transparent);
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 23; ++x) {
                const auto wave = [&](double scale, double phase) {
                    // The wave runs from 0.5 to 254.5, so it never becomes negative or leaves a
                    // byte. Halved and added to 0x80 it gives an alpha of at most 128 + 127 = 255.
                    return static_cast<std::uint32_t>(127.5 + 127 * std::sin(x * scale + phase) * std::cos(y * 0.4));
                };
                const std::uint32_t alpha = transparent ? 0x80 + wave(0.3, 1) / 2 : 0xFF;
                // The colours are multiplied by alpha because the pixels are written straight into
                // storage, which holds them in that form, and smoothedByHand adds them up as they
                // are.
                picture->pixels()[y * 23 + x] = alpha << 24 | (wave(0.5, 0) * alpha / 255) << 16 |
                                                (wave(0.7, 2) * alpha / 255) << 8 | wave(0.2, 4) * alpha / 255;
            }
        }
        return picture;
    };
    const struct {
        Matrix placement;
        double alpha;
    } cases[] = {
        {Matrix::rotation(30).then(Matrix::translation(40.3, 12.7)), 1},
        {Matrix::scaling(0.37, 0.37).then(Matrix::translation(10.5, 50.25)), 0.5},
        {Matrix::scaling(2.6, 2.6).then(Matrix::rotation(-75)).then(Matrix::translation(30, 90)), 0.8},
        {Matrix::rotation(180).then(Matrix::translation(60, 60)), 0.3},
        {Matrix::scaling(-1.3, 1.3).then(Matrix::translation(70.9, 3.1)), 1},
        {Matrix{1.2, 0.4, -0.7, 0.9, 35.6, 20.2}, 0.05},
        // Grown to fill most of the target, an opaque picture's inner pixels are drawn apart from its edges.
        {Matrix::scaling(4.3, 5.1).then(Matrix::translation(3.3, 7.6)), 1},
        {Matrix::scaling(4.1, 4.4).then(Matrix::translation(-20.7, -10.2)), 1},
    };
    for (const bool transparentPicture : {true, false}) {
        const std::shared_ptr<BitmapData> picture = paint(transparentPicture);
        for (const bool transparentTarget : {true, false}) {
            for (const auto& [placement, alpha] : cases) {
                const std::uint32_t background = transparentTarget ? 0x80402010 : 0xFF336699;
                BitmapData target(100, 100, transparentTarget, background);
                Sprite holder;
                holder.addNew<Bitmap>(picture, true).setAlpha(alpha);
                Canvas(target).drawContent(holder, placement);

                const Matrix back = placement.inverted();
                // A bitmap of one pixel stores the background just as the target does, so the sums
                // by hand start from the same stored value.
                const std::uint32_t under = BitmapData(1, 1, transparentTarget, background).pixels()[0];
                int worst = 0;
                for (int y = 0; y < 100; ++y) {
                    for (int x = 0; x < 100; ++x) {
                        const std::uint32_t expected = smoothedByHand(*picture, back, alpha, x, y, under);
                        const std::uint32_t actual = target.pixels()[y * 100 + x];
                        for (int shift = 0; shift < 32; shift += 8) {
                            // The bytes are made signed before they are subtracted, as an unsigned
                            // difference would wrap round. Each channel is compared alone, and the
                            // worst one anywhere in the target decides.
                            worst = std::max(worst, std::abs(static_cast<int>(actual >> shift & 0xFF) -
                                                             static_cast<int>(expected >> shift & 0xFF)));
                        }
                    }
                }
                // Weights of 7 bits and rounding at each step leave a few steps on the steepest edges, as in Cairo.
                EXPECT_LE(worst, 3) << "a " << (transparentPicture ? "transparent" : "opaque") << " picture on a "
                                    << (transparentTarget ? "transparent" : "opaque") << " target, alpha " << alpha;
            }
        }
    }
}

}  // namespace
}  // namespace rt
