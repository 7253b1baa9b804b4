/*
 * Tests the item view, the analyser and the weight meter singly, put straight on the stage without
 * a desk and driven through their own methods. The pictures are plain squares of one colour, so
 * that wiped pixels can be counted exactly. Tests of the view call setup() first, then
 * setViewMuki() to choose the side, and then wipe or light it. The analyser and the meter are
 * started and stopped several times on one object, which shows whether anything is left over.
 */
#include <gmock/gmock.h>

#include "appraisal/Analyzer.h"
#include "appraisal/ShouhinMC.h"
#include "appraisal/WeightMeter.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundMixer.h"
#include "state/Pro.h"
#include "support/HeadlessGame.h"

namespace {

using testing::ElementsAre;

// Opaque and not zero, so dirt that is left can't be taken for a clear pixel.
constexpr std::uint32_t DIRT = 0xFF5A5040;
constexpr int SIDE = 40;

// Each call makes a picture of its own, so two copies that change together were both wiped and are
// not one picture seen twice.
Picture filled(std::uint32_t color, int side = SIDE) {
    return std::make_shared<rt::BitmapData>(side, side, true, color);
}

/// Which pixels of a picture are clear, as rows of "." (clear) and "#" (anything else).
std::vector<std::string> clearPixels(const rt::BitmapData& picture) {
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height(); ++y) {
        std::string& row = rows.emplace_back();
        for (int x = 0; x < picture.width(); ++x) row += picture.getPixel32(x, y) == 0 ? '.' : '#';
    }
    return rows;
}

int clearCount(const rt::BitmapData& picture) {
    int count = 0;
    for (const std::string& row : clearPixels(picture)) count += static_cast<int>(std::ranges::count(row, '.'));
    return count;
}

class DeskViewsTest : public testing::Test, protected HeadlessGame {
protected:
    DeskViewsTest() {
        launchToTitle();
        app().setVisible(false);
        runtime->sound().stopAll();
    }

    /// An item view at the stage origin whose holders show the pictures pixel for pixel.
    ShouhinMC& view() {
        auto& images = runtime->stage().addNew<ShouhinMC>();
        for (auto* holder :
             {images.itemContainer.get(), images.yogoreContainerF.get(), images.yogoreContainerR.get()}) {
            // At a scale of 1 a dirt pixel is as large as a brush pixel, so the brush covers whole
            // pixels and the counts come out exact.
            holder->setScale(1);
        }
        return images;
    }
};

TEST_F(DeskViewsTest, TheClothWipesOnlyWhereTheBrushIsAboveOneAndOnlyInsideTheDirt) {
    // A 4 × 4 brush: a clear pixel at its top-left corner, and fifteen that wipe, one of them all but clear.
    auto brush = filled(0xFFFFFFFF, 4);
    brush->setPixel32(0, 0, 0);
    // An alpha of 1 in 255 is enough to wipe. If this pixel were passed over, the first case would
    // count 14 and not 15.
    brush->setPixel32(1, 0, 0x01000000);

    // The counts follow from the overlap. At x = −2 the brush's last two columns land, 2 × 4 = 8.
    // At x = 38 its first two land, 8 less the clear corner, so 7. At y = −3 only its last row
    // lands, 4. At y = 37 its first three land, 12 − 1 = 11.
    const struct {
        const char* where;
        rt::Point pixel;  ///< where the brush's top-left corner goes, in the dirt's pixels
        int wiped;
    } cases[] = {
        {"inside", {10, 10}, 15},
        {"over the left edge", {-2, 10}, 8},
        {"over the right edge", {38, 10}, 7},
        {"over the top edge", {10, -3}, 4},
        {"over the bottom edge", {10, 37}, 11},
        {"off the corner", {-4, -4}, 0},
        {"past the far corner", {40, 40}, 0},
    };
    for (const auto& [where, pixel, wiped] : cases) {
        SCOPED_TRACE(where);
        ShouhinMC& images = view();
        images.circle = brush;
        // In the three lists index 1 is the front and 2 the rear, and index 0 holds nothing. The
        // last two lists are the dirt shown on the desk and the dirt seen through the loupe.
        images.setup(filled(0xFF808080), filled(0xFF808080), {}, {nullptr, filled(DIRT), filled(DIRT)},
                     {nullptr, filled(DIRT), filled(DIRT)});
        images.setViewMuki(true);
        // The holder aligns the dirt by its bottom centre, so pixel (0, 0) lies at (−20, −40) in the view.
        images.erase(images.yogoreContainerF->myBmp()->localToGlobal(pixel));

        const rt::BitmapData& shown = *images.yogoreContainerF->bitmapData();
        EXPECT_EQ(clearCount(shown), wiped);
        EXPECT_EQ(clearPixels(shown), clearPixels(*images.realYogoreImages[1])) << "the lens copy changes with it";
        EXPECT_EQ(clearCount(*images.yogoreContainerR->bitmapData()), 0) << "the rear is untouched";
        EXPECT_EQ(clearCount(*images.realYogoreImages[2]), 0);
        if (pixel == rt::Point{38, 10}) {
            // Two columns of the brush land in the picture, and nothing wraps round onto the next row's start.
            const std::vector<std::string> rows = clearPixels(shown);
            // The row above the brush must be whole.
            EXPECT_EQ(rows[9], std::string(SIDE, '#'));
            EXPECT_EQ(rows[10].substr(SIDE - 3), "##.") << "the clear brush pixel leaves its dirt";
            EXPECT_EQ(rows[11].substr(SIDE - 3), "#..");
            // The brush's four rows and the one after them: a pixel written past the right edge
            // would turn up in column 0 of the next row.
            for (int row = 10; row <= 14; ++row) EXPECT_EQ(rows[row][0], '#') << row;
        }
        // Cases share one stage, so each takes its view away before the next adds another.
        images._remove();
    }
}

TEST_F(DeskViewsTest, TheRearIsWipedOnlyWhileItShows) {
    ShouhinMC& images = view();
    images.circle = filled(0xFFFFFFFF, 4);
    images.setup(filled(0xFF808080), filled(0xFF808080), {}, {nullptr, filled(DIRT), filled(DIRT)},
                 {nullptr, filled(DIRT), filled(DIRT)});
    images.setViewMuki(false);
    images.erase(images.yogoreContainerR->myBmp()->localToGlobal({5, 5}));
    // The whole 4 × 4 brush lies inside the dirt and has no clear pixel, hence 16.
    EXPECT_EQ(clearCount(*images.yogoreContainerR->bitmapData()), 16);
    EXPECT_EQ(clearCount(*images.realYogoreImages[2]), 16);
    EXPECT_EQ(clearCount(*images.yogoreContainerF->bitmapData()), 0);
    EXPECT_EQ(images.getYogoreImage(), images.realYogoreImages[2]);
    EXPECT_FALSE(images.yogoreContainerF->visible());
}

TEST_F(DeskViewsTest, AMissingLensCopyIsTheShownCopyAndIsLetGoOnce) {
    ShouhinMC& images = view();
    images.circle = filled(0xFFFFFFFF, 4);
    const Picture shownFront = filled(DIRT);
    // The front has a shown copy but no lens copy, the rear a lens copy but no shown one.
    images.setup(filled(0xFF808080), filled(0xFF808080), {}, {nullptr, shownFront, nullptr},
                 {nullptr, nullptr, filled(DIRT)});
    images.setViewMuki(true);
    EXPECT_EQ(images.getYogoreImage(), shownFront) << "the loupe shows what the cloth leaves";
    images.erase(images.yogoreContainerF->myBmp()->localToGlobal({0, 0}));
    EXPECT_EQ(clearCount(*shownFront), 16) << "wiped once, not twice over";

    // A rear without a shown copy leaves its layer empty, and wiping it does nothing.
    images.setViewMuki(false);
    EXPECT_EQ(images.yogoreContainerR->bitmapData(), nullptr);
    // Must pass over the empty layer without touching a picture.
    images.erase({0, 0});

    // The view lets go of its copies, but whoever still shows one keeps it whole.
    const std::weak_ptr<rt::BitmapData> gone = images.realYogoreImages[2];
    images.imageDispose();
    images.setup(filled(0xFF808080), filled(0xFF808080), {}, {nullptr, filled(DIRT), filled(DIRT)}, {});
    EXPECT_TRUE(gone.expired());
    // The test still holds this picture, so the view may drop its share but must not clear or
    // shrink the pixels.
    EXPECT_EQ(shownFront->width(), SIDE);
    EXPECT_EQ(clearCount(*images.realYogoreImages[1]), 0) << "a new item's dirt is whole";
    images._remove();
    EXPECT_EQ(images.parent(), nullptr);
}

TEST_F(DeskViewsTest, TheBlackLightShowsItsSideUnderTheSpotOnly) {
    ShouhinMC& images = view();
    const Picture glow = filled(0xFF7DFFE0);
    images.setup(filled(0xFF808080), filled(0xFF808080), {nullptr, glow, nullptr}, {}, {});
    images.setViewMuki(true);
    EXPECT_FALSE(images.blackLightContainer->visible());
    // The spot joins the view only while the lamp is on: starting adds it and stopping takes it
    // out again.
    EXPECT_EQ(images.hikari_mask->parent(), nullptr);

    images.lightStart(true);
    EXPECT_EQ(images.blackLightContainer->bitmapData(), glow);
    EXPECT_EQ(images.blackLightContainer->mask(), images.hikari_mask.get());
    // The last child is drawn on top of the others.
    EXPECT_EQ(&images.getChildAt(images.numChildren() - 1), images.hikari_mask.get()) << "the spot is on top";
    EXPECT_TRUE(images.hikari_mask->visible());

    // The argument chooses the side. The rear's entry is null, and the front's glow must not stay
    // behind in its place.
    images.lightStart(false);
    EXPECT_EQ(images.blackLightContainer->bitmapData(), nullptr) << "a rear that does not glow shows nothing";
    images.blackLightStop();
    EXPECT_FALSE(images.blackLightContainer->visible());
    EXPECT_EQ(images.hikari_mask->parent(), nullptr);
}

TEST_F(DeskViewsTest, TheAnalyserShowsExactlyTheListedIngredients) {
    using Seibun = ObjectData::Seibun;
    // Index 0 of a list is a blank entry and ingredients count from 1, so a list with just the
    // blank and an empty list both show nothing. Rows alternate name and share. There is room for
    // three, so the fourth ingredient, 10 % in the example, is left out.
    const struct {
        const char* what;
        std::vector<Seibun> list;
        std::vector<std::string> rows;
    } cases[] = {
        {"none", {{}}, {"", "", "", "", "", ""}},
        {"one whole", {{}, {"金", 100}}, {"金:", "100％", "", "", "", ""}},
        {"three", {{}, {"銀", 50}, {"銅", 30}, {"鉛", 20}}, {"銀:", "50％", "銅:", "30％", "鉛:", "20％"}},
        {"four", {{}, {"銀", 40}, {"銅", 30}, {"鉛", 20}, {"錫", 10}}, {"銀:", "40％", "銅:", "30％", "鉛:", "20％"}},
        {"an empty list", {}, {"", "", "", "", "", ""}},
    };
    // One analyser serves all the cases, so text left from an earlier one would show: the empty
    // list after the four ingredients must blank all six fields.
    auto& analyzer = runtime->stage().addNew<Analyzer>();
    for (const auto& [what, list, rows] : cases) {
        SCOPED_TRACE(what);
        analyzer.setSeibun(list);
        std::vector<std::string> shown;
        for (int row = 1; row <= 3; ++row) {
            shown.push_back(analyzer.seibun().child<rt::TextField>("seibun_txt" + std::to_string(row)).text());
            shown.push_back(analyzer.seibun().child<rt::TextField>("per_txt" + std::to_string(row)).text());
        }
        EXPECT_EQ(shown, rows);
    }
}

TEST_F(DeskViewsTest, TheRulerReadsWholeCentimetresAndDrawsItsGridOnce) {
    auto& analyzer = runtime->stage().addNew<Analyzer>();
    // A copy, so the changed sizes do not reach the shipped template.
    ObjectData data = *app().pro->objectDataTemplates[1];
    // Both values are cut, not rounded: 12.7 reads 12 and 31.99 reads 31.
    data.width = 12.7;
    data.height = 31.99;

    analyzer.scaleStart(data);
    EXPECT_THAT(sounding(), ElementsAre("RulerSound"));
    EXPECT_EQ(analyzer.scanner().child<rt::TextField>("scalebox.w_txt").text(), "幅:12cm");
    EXPECT_EQ(analyzer.scanner().child<rt::TextField>("scalebox.h_txt").text(), "高さ:31cm");
    // Counts the grid lines on show out of 16 + 12 = 28.
    const auto shownLines = [&] {
        int shown = 0;
        for (int k = 1; k <= 16; ++k) shown += analyzer.scanner().child("sen" + std::to_string(k)).visible();
        for (int k = 1; k <= 12; ++k) shown += analyzer.scanner().child("tate" + std::to_string(k)).visible();
        return shown;
    };
    EXPECT_EQ(shownLines(), 0);
    // A start leaves the scanner on frame 2, so two steps lead to frame 4.
    driver->step(2);
    EXPECT_EQ(shownLines(), 2) << "frame 4 draws the first pair";
    // Now 31 frames after the start, on frame 33, with one line still to come.
    driver->step(29);
    EXPECT_EQ(shownLines(), 27);
    driver->step(1);
    EXPECT_EQ(shownLines(), 28) << "complete 32 frames after the start";
    EXPECT_EQ(analyzer.scanner().currentFrame(), 34);
    EXPECT_FALSE(analyzer.scanner().isPlaying());

    // Clears the first sound, so that a second one would stand out.
    runtime->sound().stopAll();
    analyzer.scaleStart(data);
    EXPECT_THAT(sounding(), ElementsAre()) << "a second start while measuring is silent";
    EXPECT_EQ(shownLines(), 28);

    // The stop has to end the measuring mode, or the next start would count as a repeat and stay
    // silent with the old grid.
    analyzer.analyzeStop();
    EXPECT_FALSE(analyzer.scanner().visible());
    analyzer.scaleStart(data);
    EXPECT_THAT(sounding(), ElementsAre("RulerSound"));
    EXPECT_EQ(shownLines(), 0) << "the grid draws itself again from nothing";
}

TEST_F(DeskViewsTest, TheIngredientsFadeInOnceAndAStopCutsTheFade) {
    auto& analyzer = runtime->stage().addNew<Analyzer>();
    analyzer.seibunStart();
    EXPECT_EQ(analyzer.mode(), Analyzer::SEIBUN);
    EXPECT_THAT(sounding(), ElementsAre("RulerSound"));
    // Falls inside the fade. The bounds are wide because it matters only that the list is neither
    // hidden nor fully shown.
    driver->advance(150);
    const double halfway = analyzer.seibun().alpha();
    EXPECT_GT(halfway, 0.2);
    EXPECT_LT(halfway, 0.8);

    runtime->sound().stopAll();
    // A repeat while the list is showing must not sound, nor begin the fade again; the alpha check
    // at the end would notice that too.
    analyzer.seibunStart();
    EXPECT_THAT(sounding(), ElementsAre());

    analyzer.analyzeStop();
    // A fade still running would have moved the alpha on in this time.
    driver->advance(300);
    EXPECT_FALSE(analyzer.seibun().visible());
    EXPECT_EQ(analyzer.seibun().alpha(), halfway) << "the fade stopped where it was";
    EXPECT_EQ(analyzer.mode(), Analyzer::NONE);
}

TEST_F(DeskViewsTest, TheScaleClimbsFromThirtyPercentToTheWholeWeight) {
    // The reading starts at 30 % and gains 10 % of the weight a frame: 0.5 goes 0.15, 0.20 and so
    // on to 0.50 after seven frames, and the eighth changes nothing. For 1.15 the first value,
    // 0.345, reads 0.34, so the half is not rounded up.
    const struct {
        double weight;
        std::vector<std::string> readings;
    } cases[] = {
        {0.5, {"0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50", "0.50"}},
        {0, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {1.15, {"0.34", "0.46", "0.57", "0.69", "0.80", "0.92", "1.03", "1.15", "1.15"}},
        {1234.5, {"370.35", "493.80", "617.25", "740.70", "864.15", "987.60", "1111.05", "1234.50", "1234.50"}},
    };
    auto& meter = runtime->stage().addNew<WeightMeter>();
    for (const auto& [weight, readings] : cases) {
        SCOPED_TRACE(weight);
        meter.setup(weight);
        EXPECT_EQ(meter.reading(), "0.00");
        // The start itself shows the first 30 %, so eight frames give nine readings.
        meter.start();
        std::vector<std::string> seen{meter.reading()};
        for (int frame = 0; frame < 8; ++frame) {
            meter.play_loop();
            seen.push_back(meter.reading());
        }
        EXPECT_EQ(seen, readings);
        // Falls back to 0 by itself once the whole weight is shown, before any stop.
        EXPECT_EQ(meter.start_flg, 0);
        // Puts the reading back to zero for the next weight, as the same meter is used again.
        meter.stop();
        EXPECT_EQ(meter.reading(), "0.00");
    }
}

}  // namespace
