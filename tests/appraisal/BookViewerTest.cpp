/*
 * Drives the catalogue viewer through a running game and checks page turns, the hint and switch
 * buttons, closing and the drawn picture. The fixture starts the game on five treasures; cases set
 * what is found or bought in archives(), open a category's book and tap or hold parts by name.
 * Pages, layouts and button states are then read back from the viewer. Time moves by counted frame
 * steps, so the step counts are part of what is checked.
 */
#include "appraisal/BookGame.h"
#include "appraisal/CatalogViewer.h"
#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "media/CatalogShousaiLayout.h"
#include "platform/display/Stage.h"
#include "support/ExpectedImage.h"

namespace {

using testing::Contains;

// A tab separates the hints and a slash the two wordings of each: once hint 1 is bought, the page
// shows 赤い色をしている, the part before the slash.
constexpr const char* TWO_HINTS = "赤い色をしている/色に特徴があるらしい\t重さは2kgほど/ずっしり重いらしい";

/// Category 1 holds four treasures, cheapest first 1..4, each with two hints; category 2 holds treasure 5.
class BookViewerTest : public BookGame {
protected:
    // Numbers follow the order of adding: the loop makes treasures 1 to 4, worth 1000 to 4000, and
    // the last call makes 5.
    BookViewerTest() {
        MasterFixture master;
        for (int value = 1; value <= 4; ++value) master.addTreasure({.value = 1000.0 * value, .hints = TWO_HINTS});
        master.addTreasure({.categoly = 2});
        start(master);
    }

    CatalogViewer& open(int categoly = 1) {
        pm().callCatalogViewer(categoly);
        driver->step();
        return viewer();
    }
    CatalogViewer& viewer() { return dynamic_cast<CatalogViewer&>(*driver->find("CatalogViewer")); }
    const CatalogBook& book() { return viewer().catalog(); }
    int page() { return book().currentPage(); }
    bool shows(const std::string& part) { return driver->isVisible("CatalogViewer." + part); }
    rt::MovieClip& part(const std::string& name) { return viewer().child(name); }

    void tap(const std::string& part) { driver->tap("CatalogViewer." + part); }
    /// Taps a part and lets the turn run out.
    void turn(const std::string& arrow) {
        tap(arrow);
        driver->step(8);
    }
    /// The frames, counted from 1, at whose end the book had come to a new page.
    std::vector<int> turnsOver(int frames) {
        std::vector<int> turns;
        // last starts as the page before the first step, so a change in frame 1 is noted as well.
        for (int frame = 1, last = page(); frame <= frames; ++frame) {
            driver->step();
            if (page() != last) turns.push_back(frame);
            last = page();
        }
        return turns;
    }
};

// With four treasures the book stops at pages 0, 1, 3, 5 and 7: the cover, then one stop for each
// item.
TEST_F(BookViewerTest, OpensAtTheCoverAndGoesRoundBothWays) {
    open();
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(shows("cheat_btn"));
    EXPECT_FALSE(shows("kirikae_btn"));
    EXPECT_EQ(part("cheat_btn").child<rt::TextField>("cost_txt").text(), "×1");

    tap("next_btn");
    driver->step();
    EXPECT_THAT(sounding(), Contains("MekuruSound"));
    driver->step(8);
    EXPECT_EQ(page(), 1);
    turn("prev_btn");
    EXPECT_EQ(page(), 0);
    turn("prev_btn");
    EXPECT_EQ(page(), 7) << "from the cover back to the last item";
    turn("next_btn");
    EXPECT_EQ(page(), 0) << "and on from it to the cover";
}

TEST_F(BookViewerTest, AHeldArrowTurnsOnePageEveryEightFrames) {
    open();
    driver->press(driver->find("CatalogViewer.next_btn")->localToGlobal({0, 0}));
    // Asked for on frames 4, 8, 12, ...; those of frames 8, 16, ... fall within a turn of six frames.
    EXPECT_EQ(turnsOver(30), (std::vector{10, 18, 26}));
    // Three turns from the cover stop at 1, 3 and 5. The request of frame 28 would finish only in
    // frame 34, past the 30 that are run.
    EXPECT_EQ(page(), 5);
}

TEST_F(BookViewerTest, SlidingOffAQuicklyPressedArrowTurnsAndLeavingTheWindowDoesNot) {
    open();
    const rt::Point arrow = driver->find("CatalogViewer.next_btn")->localToGlobal({0, 0});
    driver->press(arrow);
    // A hold would first ask in frame 4 and finish in frame 10, so page 1 after eight frames has
    // to come from the slide.
    driver->moveTo({arrow.x - 200, arrow.y - 200});
    driver->step(8);
    EXPECT_EQ(page(), 1);
    driver->release({arrow.x - 200, arrow.y - 200});

    driver->press(arrow);
    runtime->stage().dispatchEvent(rt::Event(rt::Event::POINTER_LEAVE));
    // Twelve frames are enough for a hold to show itself, as its first turn would be over in frame
    // 10.
    driver->step(12);
    EXPECT_EQ(page(), 1) << "the hold ended without a step";
    driver->release(arrow);
    driver->step(8);
    EXPECT_EQ(page(), 1);
}

TEST_F(BookViewerTest, TheHintButtonShowsForAnUnfoundTreasureUntilItsHintsAreBought) {
    open();
    turn("next_btn");
    EXPECT_TRUE(shows("cheat_btn"));
    EXPECT_FALSE(shows("kirikae_btn"));

    // The status is a set of bits, 1 for the first hint and 2 for the second, so 1 | 2 = 3 means
    // both are bought.
    archives().setCatalogJoukenStatus(1, 1);
    driver->step();
    EXPECT_TRUE(shows("cheat_btn")) << "one of two bought";
    EXPECT_EQ(book().shownLayout()->joken_txt(1).text(), "赤い色をしている");

    archives().setCatalogJoukenStatus(2, 1 | 2);
    driver->step();
    EXPECT_TRUE(shows("cheat_btn")) << "a hint of another page";
    // Treasure 5 is in the other category. Its change and that of the open page come with no frame
    // between them, and the page must still pick up its own.
    archives().setCatalogJoukenStatus(5, 1);
    archives().setCatalogJoukenStatus(1, 1 | 2);
    driver->step();
    EXPECT_FALSE(shows("cheat_btn")) << "both bought";
    EXPECT_EQ(book().shownLayout()->joken_txt(2).text(), "重さは2kgほど");
}

TEST_F(BookViewerTest, AHintIsSoldFromTheButtonOnly) {
    open();
    turn("next_btn");
    tap("cheat_btn");
    driver->step();
    EXPECT_TRUE(driver->isVisible("Cheat"));
    EXPECT_THAT(sounding(), Contains("ClickSound"));
}

TEST_F(BookViewerTest, AFoundTreasureSwitchesBetweenItsConditionsAndItsDescription) {
    archives().setFoundTresureFlg(2, 1);
    open();
    turn("next_btn");
    turn("next_btn");
    EXPECT_FALSE(shows("cheat_btn"));
    ASSERT_TRUE(shows("kirikae_btn"));
    EXPECT_EQ(part("kirikae_btn").currentFrame(), 1);

    tap("kirikae_btn");
    driver->step();
    EXPECT_TRUE(book().shownLayout()->isViewShousai());
    EXPECT_EQ(part("kirikae_btn").currentFrame(), 2);
    tap("kirikae_btn");
    driver->step();
    EXPECT_FALSE(book().shownLayout()->isViewShousai());
    EXPECT_EQ(part("kirikae_btn").currentFrame(), 1);

    // One turn either way puts the page back to its conditions.
    for (const char* arrow : {"next_btn", "prev_btn"}) {
        tap("kirikae_btn");
        driver->step();
        // Held by reference before the turn, since shownLayout() gives another page's layout
        // afterwards.
        CatalogShousaiLayout& described = *book().shownLayout();
        turn(arrow);
        EXPECT_FALSE(described.isViewShousai()) << arrow;
        // The opposite arrow leads back to treasure 2 for the next round. The std::string makes
        // this compare characters and not pointers.
        turn(arrow == std::string("next_btn") ? "prev_btn" : "next_btn");
    }
}

// Treasure 4 is the last item, so one step back from the cover reaches it. Its description
// survives the trip to the cover and back, but is reset once another item is shown or the viewer
// is opened anew.
TEST_F(BookViewerTest, TheLastPageKeepsItsDescriptionAcrossTheWrapToTheCover) {
    archives().setFoundTresureFlg(4, 1);
    open();
    turn("prev_btn");
    tap("kirikae_btn");
    driver->step();
    turn("next_btn");
    EXPECT_EQ(page(), 0);
    turn("prev_btn");
    EXPECT_TRUE(book().shownLayout()->isViewShousai());
    EXPECT_EQ(part("kirikae_btn").currentFrame(), 2);
    EXPECT_FALSE(shows("cheat_btn"));

    CatalogShousaiLayout& last = *book().shownLayout();
    turn("prev_btn");
    EXPECT_FALSE(last.isViewShousai()) << "the item before it is shown";

    turn("next_btn");
    tap("kirikae_btn");
    driver->step();
    tap("close_btn");
    driver->step();
    open();
    EXPECT_FALSE(last.isViewShousai()) << "a new opening";
}

TEST_F(BookViewerTest, ClosesAtOnceAndTheNextOpeningStartsAtTheCover) {
    open();
    turn("next_btn");
    // Close is tapped right after an arrow, with no step between, so it has to win over a turn
    // just asked for.
    tap("next_btn");
    tap("close_btn");
    driver->step();
    EXPECT_FALSE(viewer().isStart);
    EXPECT_THAT(sounding(), Contains("ClickSound"));
    Bookflip& closed = app().bitmapDataMaster->getCatalog(1);
    EXPECT_EQ(closed.parent(), nullptr);

    open(2);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(book().numPage(), 4);
}

class BookViewerLooksTest : public BookViewerTest {
protected:
    // Lets 24 frames pass, then cuts the stage out of the window shot at displayOffset(), so
    // whatever surrounds the stage stays out of the comparison.
    rt::BitmapData screen() {
        driver->step(24);
        const rt::BitmapData& shot = driver->screenshot();
        const rt::Point origin = runtime->stage().displayOffset();
        rt::BitmapData stage(rt::Stage::WIDTH, rt::Stage::HEIGHT);
        stage.copyPixels(shot, {origin.x, origin.y, rt::Stage::WIDTH, rt::Stage::HEIGHT}, {0, 0});
        return stage;
    }
};

TEST_F(BookViewerLooksTest, OnAFoundTreasure) {
    archives().setFoundTresureFlg(1, 1);
    open();
    turn("next_btn");
    EXPECT_TRUE(matchesExpectedImage(screen(), "catalog_viewer_found"));
}

TEST_F(BookViewerLooksTest, OnAnUnfoundTreasureWithAHintBought) {
    archives().setCatalogJoukenStatus(1, 1);
    open();
    turn("next_btn");
    EXPECT_TRUE(matchesExpectedImage(screen(), "catalog_viewer_unfound"));
}

}  // namespace
