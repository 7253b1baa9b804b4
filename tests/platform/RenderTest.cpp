#include <gmock/gmock.h>

#include "platform/asset/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "support/Boxes.h"
#include "support/ExpectedImage.h"
#include "support/Headless.h"

namespace rt {
namespace {

constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

struct RenderTest : testing::Test, Headless {
    std::uint32_t pixel(int x, int y) { return driver->screenshot().getPixel32(x, y); }

    Stage& stage = runtime->stage();
};

TEST_F(RenderTest, AMaskedRotatedContainerMatchesItsStoredImage) {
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
    sheet.setMask(shared(mask));
    EXPECT_EQ(pixel(5, 5), BLACK);

    addBox<Shape>(mask, "", {0, 0, 20, 20}, 0xFF0000).setAlpha(0.1);
    addBox<Shape>(mask, "", {10, 10, 20, 20}, 0xFF0000);
    EXPECT_EQ(pixel(5, 5), WHITE);
    EXPECT_EQ(pixel(15, 15), WHITE);
    EXPECT_EQ(pixel(25, 5), BLACK);
}

TEST_F(RenderTest, AlphaColourTransformsAndBlendModesReachTheChildren) {
    Sprite& group = stage.addNew<Sprite>();
    addBox(group, "", {0, 0, 10, 10}, 0xC86400);
    group.setColorTransform(ColorTransform::brightness(-0.3));
    EXPECT_EQ(pixel(5, 5), 0xFF8C4600);
    group.setColorTransform({});
    group.setAlpha(0.5);
    EXPECT_EQ(pixel(5, 5), 0xFF643200);

    addBox(stage, "", {0, 0, 10, 10}, 0x101010).setBlendMode(BlendMode::Add);
    EXPECT_EQ(pixel(5, 5), 0xFF744210);
}

TEST_F(RenderTest, TheStageLiesCentredInALargerDisplay) {
    addBox(stage, "", {0, 0, 1, 1});
    stage.setDisplaySize(840, 1270);
    EXPECT_EQ(pixel(100, 75), WHITE);
    EXPECT_EQ(runtime->display().width(), 840);
}

TEST_F(RenderTest, OnlyAChangeThatCanBeSeenRedraws) {
    Sprite& box = addBox(stage, "", {0, 0, 10, 10});
    Sprite& hidden = addBox(stage, "", {0, 0, 10, 10});
    hidden.setVisible(false);
    const auto mask = std::make_shared<Shape>();
    box.setMask(mask);
    TextField& text = stage.addNew<TextField>();
    const auto picture = std::make_shared<BitmapData>(4, 4);
    stage.addNew<Bitmap>(picture);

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
    runtime->render();
    for (const auto& change : changes) {
        change.first();
        EXPECT_EQ(runtime->render(), change.second) << "change " << &change - changes;
    }
}

TEST_F(RenderTest, ABlurSpreadsAPixelEvenlyWithoutDarkeningIt) {
    BitmapData dot(5, 5);
    dot.setPixel32(2, 2, 0xFFFF0000);
    dot.applyFilter(dot, dot.rect(), {}, BlurFilter{2, 2, 1});
    EXPECT_EQ(dot.getPixel32(2, 2), 0x40FF0000U);
    for (const auto& [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}}) EXPECT_EQ(dot.getPixel32(x, y), 0x20FF0000U);
    EXPECT_EQ(dot.getPixel32(1, 1), 0x10FF0000U);
    EXPECT_EQ(dot.getPixel32(0, 2), 0U);

    BitmapData flat(40, 40, true, 0xFF336699);
    flat.applyFilter(flat, flat.rect(), {}, BlurFilter{7, 7, 3});
    EXPECT_EQ(flat.getPixel32(20, 20), 0xFF336699);
}

TEST_F(RenderTest, ABrushErasesItsOwnShapeEvenOverTheEdge) {
    BitmapData brush(3, 3, true, 0x01000000);
    brush.setPixel32(2, 2, 0);
    BitmapData dirt(10, 10, true, WHITE);
    const auto wipe = [&](Point at) {
        return dirt.threshold(brush, brush.rect(), at, BitmapData::Compare::Greater, 1);
    };

    EXPECT_EQ(wipe({4, 4}), 8);
    EXPECT_EQ(dirt.getPixel32(4, 4), 0U);
    EXPECT_EQ(dirt.getPixel32(6, 6), WHITE);
    EXPECT_EQ(wipe({-1, -1}), 3);
    EXPECT_EQ(wipe({9, 9}), 1);
    EXPECT_EQ(wipe({500, -500}), 0);
}

TEST_F(RenderTest, CopyingReplacesOrMergesAndMayOverlap) {
    const BitmapData veil(1, 1, true, 0x80000000);
    BitmapData strip(4, 1, true, WHITE);
    strip.copyPixels(veil, veil.rect(), {0, 0});
    strip.copyPixels(veil, veil.rect(), {1, 0}, true);
    strip.copyPixels(strip, strip.rect(), {1, 0});
    EXPECT_THAT(std::vector(strip.pixels().begin(), strip.pixels().end()),
                testing::ElementsAre(0x80000000, 0x80000000, 0xFF7F7F7F, WHITE));
}

}  // namespace
}  // namespace rt
