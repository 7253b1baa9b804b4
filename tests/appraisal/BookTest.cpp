/*
 * Tests CatalogBook, which shows a category's treasures as a book with pages to turn, and
 * ArrowHold, which makes steps out of a pressed arrow, on a catalogue of five treasures. An
 * accepted step() starts a turn that runs with the driver's frames, and the page number changes at
 * its end, so tests run the turn out before they read it. Bought hints and found treasures are
 * kept in the archives, which the book consults for its hint button. The hold tests join the two
 * classes in the host scene's frame, as a popup would.
 */
#include "appraisal/ArrowHold.h"
#include "appraisal/BookGame.h"
#include "appraisal/CatalogBook.h"
#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "media/CatalogShousaiLayout.h"
#include "media/SoundMaster.h"
#include "shell/Base_pop.h"

namespace {

using testing::Contains;
using testing::Not;
using HintPress = CatalogBook::HintPress;

// A tab parts one hint from the next, and a slash the condition from its clue: a page shows 手がかり1
// until the hint is bought and 条件1 after.
constexpr const char* ONE_HINT = "条件1/手がかり1";
constexpr const char* TWO_HINTS = "条件1/手がかり1\t条件2/手がかり2";
constexpr const char* THREE_HINTS = "条件1/手がかり1\t条件2/手がかり2\t条件3/手がかり3";

/// Category 1 holds treasures 1, 2 and 3, cheapest first, with one, two and three hints; category 2 holds 4 alone,
/// and 5 is not in use.
class BookCatalogue : public BookGame {
protected:
    // Treasures are numbered from 1 in the order added. Prices 100, 300 and 200 put them in the
    // book as 1, 3, 2, so a book sorted by number would fail the tests.
    BookCatalogue() {
        MasterFixture master;
        master.addTreasure({.value = 100, .hints = ONE_HINT});
        master.addTreasure({.value = 300, .hints = THREE_HINTS});
        master.addTreasure({.value = 200, .hints = TWO_HINTS});
        master.addTreasure({.categoly = 2, .hints = ONE_HINT});
        master.addTreasure({.categoly = 2, .inUse = false});
        start(master);
    }
};

class BookTest : public BookCatalogue {
protected:
    BookTest() {
        book.onPageCheck = [this] { ++pageChecks; };
    }

    void open(int categoly, int page = 0) { book.open(container, categoly, 530, page); }
    /// Runs frames until the turn has ended.
    void settle() {
        for (int frame = 0; frame < 24 && book.isFlip(); ++frame) driver->step();
    }

    rt::Sprite& container = scene().addNew<rt::Sprite>();
    CatalogBook book;
    int pageChecks = 0;
};

TEST_F(BookTest, StepsGoRoundFromCoverToTheLastItemAndNeverShowTheBackCover) {
    struct Case {
        int categoly;
        int from;
        int direction;
        int to;
    };
    // The pages are the front cover, two for each item and the back cover: 2 + 2 x 3 = 8, and 2 +
    // 2 x 1 = 4. From page 5 of 8 the next spread would be page 7, the back cover, so the step
    // goes to 0; backwards from 0 it lands on 5.
    for (const auto& [categoly, from, direction, to] :
         {Case{1, 0, ArrowHold::NEXT, 1},
          {1, 1, ArrowHold::NEXT, 3},
          {1, 3, ArrowHold::NEXT, 5},
          {1, 5, ArrowHold::NEXT, 0},
          {1, 0, ArrowHold::PREV, 5},
          {1, 5, ArrowHold::PREV, 3},
          {1, 3, ArrowHold::PREV, 1},
          {1, 1, ArrowHold::PREV, 0},
          // A book of one item has four pages and goes between the cover and its item either way.
          {2, 0, ArrowHold::NEXT, 1},
          {2, 1, ArrowHold::NEXT, 0},
          {2, 0, ArrowHold::PREV, 1},
          {2, 1, ArrowHold::PREV, 0}}) {
        SCOPED_TRACE(testing::Message() << "category " << categoly << " from " << from << " by " << direction);
        open(categoly, from);
        ASSERT_EQ(book.currentPage(), from);
        EXPECT_EQ(book.numPage(), categoly == 1 ? 8 : 4);
        EXPECT_TRUE(book.step(direction));
        EXPECT_EQ(book.currentPage(), from) << "the page changes when the turn ends";
        settle();
        EXPECT_EQ(book.currentPage(), to);
        book.close(true);
    }
}

TEST_F(BookTest, ASpreadShowsItsItemCheapestFirst) {
    open(1);
    EXPECT_EQ(book.spread(), 0);
    EXPECT_EQ(book.shownItem(), nullptr);
    EXPECT_EQ(book.shownLayout(), nullptr);
    for (const auto& [page, index] : {std::pair{1, 1}, {3, 3}, {5, 2}}) {
        open(1, page);
        EXPECT_EQ(book.spread(), (page + 1) / 2);
        ASSERT_NE(book.shownItem(), nullptr);
        EXPECT_EQ(book.shownItem()->index, index);
        EXPECT_EQ(book.shownLayout()->getDataIndex(), index);
    }
    EXPECT_EQ(book.itemAt(4), nullptr);

    // The third cheapest is on page 2 x 3 - 1 = 5. Page 0, the cover, stands for a treasure that
    // is not in this book, be it unused or of another category.
    EXPECT_EQ(CatalogBook::pageOf(1, 2), 5);
    EXPECT_EQ(CatalogBook::pageOf(2, 4), 1);
    EXPECT_EQ(CatalogBook::pageOf(2, 5), 0) << "a treasure that is not in use is not in the book";
    EXPECT_EQ(CatalogBook::pageOf(1, 4), 0);
}

TEST_F(BookTest, AStepDuringATurnIsRefusedAndAnAcceptedOneTurnsThePage) {
    open(1);
    EXPECT_TRUE(book.step(ArrowHold::NEXT));
    EXPECT_THAT(sounding(), Contains("MekuruSound"));
    EXPECT_EQ(pageChecks, 1) << "the check runs at the start of the turn";
    // A refused step is not queued: after the six frames below the book rests on page 1, with no
    // second turn begun.
    EXPECT_FALSE(book.step(ArrowHold::NEXT));
    EXPECT_FALSE(book.step(ArrowHold::PREV));
    EXPECT_EQ(pageChecks, 1);

    driver->step(6);
    EXPECT_FALSE(book.isFlip()) << "a turn takes a quarter of a second";
    EXPECT_EQ(book.currentPage(), 1);
    EXPECT_EQ(pageChecks, 2) << "and again when it has ended";
}

TEST_F(BookTest, ABookWithoutItemsHasNowhereToGo) {
    open(3);
    EXPECT_EQ(book.numPage(), 2);
    EXPECT_FALSE(book.step(ArrowHold::NEXT));
    EXPECT_FALSE(book.step(ArrowHold::PREV));
    EXPECT_THAT(sounding(), Not(Contains("MekuruSound")));
    EXPECT_FALSE(book.isHintOffered());
}

TEST_F(BookTest, OpensHiddenOffToTheLeftAndSlidesIn) {
    open(1);
    Bookflip& shown = *book.book();
    EXPECT_EQ(shown.parent(), &container);
    EXPECT_EQ(std::pair(shown.x(), shown.y()), std::pair(-1200.0, 530.0));
    EXPECT_FALSE(shown.visible());

    book.slideIn();
    EXPECT_TRUE(book.isSlidingIn());
    driver->step();
    EXPECT_TRUE(shown.visible());
    driver->step(19);
    EXPECT_FALSE(book.isSlidingIn());
    EXPECT_DOUBLE_EQ(shown.x(), -510);
}

TEST_F(BookTest, ClosingTakesTheBookAwayAndCanSendItBackToTheCover) {
    open(1, 3);
    EXPECT_EQ(book.close(), 3);
    EXPECT_FALSE(book.isOpen());
    EXPECT_EQ(container.numChildren(), 0);
    EXPECT_EQ(app().bitmapDataMaster->getCatalog(1).currentPage(), 0) << "a new opening starts at the cover";

    open(1, 3);
    Bookflip& shown = *book.book();
    EXPECT_EQ(book.close(true), 3);
    EXPECT_EQ(shown.currentPage(), 0);

    // Put away in mid-turn, the book finishes the turn by itself.
    open(1, 3);
    // The turn from 3 is under way, so close(true) returns 3 and the book still ends on 5, not on
    // the cover. The eight frames cover the turn's six even if settle() no longer sees it.
    book.step(ArrowHold::NEXT);
    EXPECT_EQ(book.close(true), 3);
    settle();
    driver->step(8);
    EXPECT_EQ(shown.currentPage(), 5);
    EXPECT_EQ(pageChecks, 1) << "a closed book runs no page check";
}

TEST_F(BookTest, ABookThatAnotherScreenHasTakenSinceStaysWithIt) {
    open(1, 3);
    rt::Sprite& other = scene().addNew<rt::Sprite>();
    CatalogBook second;
    second.open(other, 1, 550, 5);
    // Both books use the one Bookflip of category 1, which the second has moved to its own
    // container; the first must neither take it away nor turn it back to the cover.
    book.close(true);
    EXPECT_EQ(second.book()->parent(), &other);
    EXPECT_EQ(second.currentPage(), 5);
}

TEST_F(BookTest, TheRequiredHintsFollowTheNumberOfHints) {
    // A treasure with n hints needs the lowest n bits, (1 << n) - 1: treasure 3 has two hints and
    // needs 3, treasure 2 has three and needs 7.
    EXPECT_EQ(CatalogBook::requiredHintBits(treasure(1)), 1);
    EXPECT_EQ(CatalogBook::requiredHintBits(treasure(3)), 1 | 2);
    EXPECT_EQ(CatalogBook::requiredHintBits(treasure(2)), 1 | 2 | 4);
}

TEST_F(BookTest, AHintIsOfferedUntilTheRequiredHintsAreBoughtAndNeverForAFoundTreasure) {
    struct Case {
        int page;
        int bits;
        bool found;
        bool offered;
    };
    for (const auto& [page, bits, found, offered] : {Case{0, 0, false, false},
                                                     {1, 0, false, true},
                                                     {1, 1, false, false},
                                                     {3, 1, false, true},
                                                     {3, 3, false, false},
                                                     {5, 3, false, true},
                                                     {5, 7, false, false},
                                                     {5, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << "page " << page << " bits " << bits << (found ? " found" : ""));
        open(1, page);
        // Written after the opening and alike for the three treasures, so the page shown decides
        // which requirement counts: bits 3 satisfy treasure 3 on page 3 but leave bit 4 open for
        // treasure 2 on page 5.
        for (const int index : {1, 2, 3}) {
            archives().setCatalogJoukenStatus(index, bits);
            archives().setFoundTresureFlg(index, found ? 1 : 0);
        }
        EXPECT_EQ(book.isHintOffered(), offered);
    }
}

TEST_F(BookTest, AHintPressLooksAtTheItemAgain) {
    open(1, 3);  // treasure 3, two hints
    book.step(ArrowHold::NEXT);
    EXPECT_EQ(book.pressHint(pm()), HintPress::Refused) << "while a page turns";
    settle();

    // The turn has brought up treasure 2 on page 5. Its status changes after it was drawn, so the
    // press has to read the archives itself.
    archives().setCatalogJoukenStatus(2, 1 | 2);
    EXPECT_EQ(book.pressHint(pm()), HintPress::Opened) << "one of three hints is left";
    EXPECT_THAT(sounding(), Contains("ClickSound"));
    driver->step();
    EXPECT_TRUE(driver->isVisible("Cheat"));
}

TEST_F(BookTest, NoHintIsSoldOnceTheItemsOwnHintsAreAllBought) {
    open(1, 3);  // treasure 3, two hints
    archives().setCatalogJoukenStatus(3, 1 | 2);
    EXPECT_EQ(book.pressHint(pm()), HintPress::Nothing);
    archives().setCatalogJoukenStatus(3, 1);
    // One of the two hints is still unbought, so it is the found flag alone that stops the sale
    // here.
    archives().setFoundTresureFlg(3, 1);
    EXPECT_EQ(book.pressHint(pm()), HintPress::Nothing);
    driver->step();
    EXPECT_FALSE(driver->isVisible("Cheat"));
    EXPECT_THAT(sounding(), Not(Contains("ClickSound")));
}

TEST_F(BookTest, ReloadsOnlyForAHintOfItsOwnCategory) {
    open(1, 1);
    CatalogShousaiLayout& page = *book.shownLayout();
    EXPECT_EQ(page.joken_txt(1).text(), "手がかり1");

    archives().setCatalogJoukenStatus(4, 1);
    EXPECT_FALSE(book.reloadIfChanged()) << "a hint of category 2";
    archives().setCatalogJoukenStatus(1, 1);
    EXPECT_EQ(page.joken_txt(1).text(), "手がかり1") << "nothing is drawn at once";
    // A purchase is merely noted when it happens; this call redraws the page and clears the note,
    // so the next one returns false.
    EXPECT_TRUE(book.reloadIfChanged());
    EXPECT_EQ(page.joken_txt(1).text(), "条件1");
    EXPECT_EQ(pageChecks, 1);
    EXPECT_FALSE(book.reloadIfChanged()) << "once for each purchase";

    book.close();
    archives().setCatalogJoukenStatus(1, 1);
    open(1, 1);
    EXPECT_FALSE(book.reloadIfChanged()) << "a closed book heard nothing";
}

/// Drives a hold as a host's frame does: the hold counts, and a step that it latches goes to the book.
class BookHoldTest : public BookTest {
protected:
    BookHoldTest() {
        open(1);
        book.slideIn();
        // BookHostScene calls this once a frame while no popup is busy, so `frame` is 1 in the
        // first frame after a test's first press.
        scene().eachFrame = [this] {
            ++frame;
            // Takes the released step and clears it, so it is used once. tick() still runs in that
            // frame, and a repeat replaces the step; a step refused during a turn is dropped and
            // not recorded.
            int latched = std::exchange(key, 0);
            if (const int repeat = hold.tick()) latched = repeat;
            if (latched != 0 && book.step(latched)) turns.push_back(frame);
        };
    }

    void release() { key = hold.release(); }

    ArrowHold hold;
    int key = 0;
    int frame = 0;
    std::vector<int> turns;
};

TEST_F(BookHoldTest, AQuickReleaseTurnsOnePage) {
    hold.press(ArrowHold::NEXT);
    driver->step(3);
    release();
    driver->step(12);
    EXPECT_EQ(turns, std::vector{4});
    EXPECT_EQ(book.currentPage(), 1);
}

// Frame 3 is at 125 ms, which still counts as a tap in the test before. 155 ms is too late for
// one, and frame 4 with the first repeat has not come, so release() gives 0.
TEST_F(BookHoldTest, AReleaseAfterTheTapWindowButBeforeTheFirstRepeatTurnsNothing) {
    hold.press(ArrowHold::NEXT);
    driver->step(3);
    driver->advance(30);  // 155 ms after the press, within the third frame
    release();
    driver->step(12);
    EXPECT_TRUE(turns.empty());
}

TEST_F(BookHoldTest, AHeldArrowAsksEveryFourFramesAndTurnsAPageEveryEight) {
    hold.press(ArrowHold::PREV);
    driver->step(40);
    // The turn begun at frame 4 takes six frames and ends at 10, so the ask of 8 is refused and
    // that of 12 accepted.
    EXPECT_EQ(turns, (std::vector{4, 12, 20, 28, 36})) << "the asks of frames 8, 16, ... fall within a turn";
    hold.release();
}

TEST_F(BookHoldTest, AReleaseJustAfterARepeatAsksOnceMore) {
    hold.press(ArrowHold::NEXT);
    driver->step(4);
    // A repeat moves the remembered press time on by 150 ms. One repeat leaves 167 - 150 = 17 ms;
    // the later hold of 12 frames has three, which leaves 500 - 450 = 50 ms. Both still count as a
    // tap, so release() asks again.
    release();  // 167 ms after the press, 17 ms after the moved time
    driver->step(12);
    EXPECT_EQ(turns, std::vector{4}) << "the extra ask fell within the turn";

    hold.press(ArrowHold::NEXT);
    driver->step(12);
    EXPECT_EQ(turns, (std::vector{4, 20, 28}));
    release();  // 50 ms after the time moved at frame 28, while that turn runs
    driver->step(12);
    EXPECT_EQ(turns, (std::vector{4, 20, 28}));
}

TEST_F(BookTest, TheShopsCategoryStripRepeatsOnEverySecondFrame) {
    ArrowHold strip(ArrowHold::STRIP_REPEAT_FRAMES);
    EXPECT_EQ(strip.tick(), 0) << "nothing is held";
    strip.press(ArrowHold::PREV);
    std::vector<int> repeats;
    // No frame is stepped here, so the repeats count calls of tick() and not time: the second and
    // fourth calls return PREV, which is -1.
    for (int frame = 0; frame < 5; ++frame) repeats.push_back(strip.tick());
    EXPECT_EQ(repeats, (std::vector{0, -1, 0, -1, 0}));
    strip.cancel();
    EXPECT_EQ(strip.release(), 0) << "a cancelled hold is no tap";
}

}  // namespace
