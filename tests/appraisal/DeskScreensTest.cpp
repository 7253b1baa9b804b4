/*
 * Lays an item, takes a tool up at a computed stage point, runs a set number of frames and
 * compares the upper 560 rows of the stage with a stored picture. Points are worked out from the
 * item's own picture, so they follow where the desk puts it. The frame counts are part of each
 * picture, since lifts, fades and readouts are still moving in the first frames.
 */
#include "DeskTest.h"
#include "media/BitmapDataMaster.h"
#include "support/ExpectedImage.h"

namespace {

constexpr int DIRTY_BOTTLE = 21;
constexpr int GLOWING = 43;

/// The box of a picture's ink, on the stage, for a picture laid like the item's.
class DeskScreensTest : public DeskTest {
protected:
    rt::Rectangle inkOnStage(const rt::BitmapData& picture) {
        int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Alpha alone decides: 0x7F is skipped, 0x80 is ink. The box needs at least one
                // such pixel.
                if (picture.getPixel32(x, y) >> 24 < 0x80) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
            }
        }
        // The far edges lie one past the last ink, so ink in columns 10 to 19 spans 10 to 20.
        const rt::Point a = onItem(left, top), b = onItem(right + 1, bottom + 1);
        return rt::Rectangle::fromEdges(a.x, a.y, b.x, b.y);
    }
    /// The desk and everything above it, where the tools work.
    rt::BitmapData deskBand() {
        const rt::BitmapData& screen = driver->screenshot();
        // The stage need not start at the screenshot's corner, so the copy starts at its offset.
        const rt::Point origin = runtime->stage().displayOffset();
        rt::BitmapData band(rt::Stage::WIDTH, 560);
        band.copyPixels(screen, {origin.x, origin.y, band.rect().width, band.rect().height}, {0, 0});
        return band;
    }
};

TEST_F(DeskScreensTest, AnItemHalfWiped) {
    lay(DIRTY_BOTTLE);
    const rt::Rectangle dirt = inkOnStage(*desk().images.yogoreContainerF->bitmapData());
    takeUp(ExamDesk::COMMAND_WIPER, {dirt.x, dirt.y});
    for (double y = dirt.y; y <= dirt.bottom(); y += 8) {
        for (double x = dirt.x; x <= dirt.center().x; x += 8) slide({x, y});
    }
    driver->release({dirt.center().x, dirt.bottom()});
    driver->step(12);
    EXPECT_TRUE(matchesExpectedImage(deskBand(), "desk_half_wiped"));
}

TEST_F(DeskScreensTest, TheLoupeOverTheSignature) {
    lay(DIRTY_BOTTLE);
    // The signature's plate lies on the lower front, below the dirty label.
    const rt::Point sign = onItem(200, 340);
    // The loupe looks 100 px up and left of the finger, so this puts its centre on the signature.
    takeUp(ExamDesk::COMMAND_LUPE, sign + rt::Point{100, 100});
    driver->step(2);
    EXPECT_TRUE(matchesExpectedImage(deskBand(), "desk_loupe_signature"));
}

TEST_F(DeskScreensTest, TheBlackLightOnTheGlow) {
    lay(GLOWING);
    const auto glows = app().bitmapDataMaster->getBlackLightImage(item_->objectData()->imageNo);
    ASSERT_NE(glows[1], nullptr);
    const rt::Point glow = inkOnStage(*glows[1]).center();
    takeUp(ExamDesk::COMMAND_LIGHT, glow + rt::Point{46, 62});
    driver->step(2);
    EXPECT_TRUE(matchesExpectedImage(deskBand(), "desk_black_light"));
}

TEST_F(DeskScreensTest, TheScalesReadout) {
    lay(GLOWING);
    takeUp(ExamDesk::COMMAND_WEIGHTSCALES, onItem(200, 200));
    // Long enough for the lift to end and the reading to climb to the whole weight.
    driver->step(40);
    EXPECT_TRUE(matchesExpectedImage(deskBand(), "desk_scale"));
    // The readout lies clear of the tool buttons.
    const rt::Rectangle readout = driver->find("weight_meter")->globalBounds();
    for (int tool = 1; tool <= 6; ++tool) {
        EXPECT_FALSE(readout.intersects(driver->find("command" + std::to_string(tool))->globalBounds())) << tool;
    }
}

TEST_F(DeskScreensTest, TheAnalysersReadout) {
    lay(GLOWING);
    const rt::Point on = onItem(200, 260) + rt::Point{84, 82};
    takeUp(ExamDesk::COMMAND_ANALYZER, on);
    // Each frame on the item takes the analysis one frame further, and fifty finish it.
    for (int frame = 0; frame < 50; ++frame) slide(on);
    driver->step(8);
    EXPECT_TRUE(matchesExpectedImage(deskBand(), "desk_analyser"));
}

}  // namespace
