/*
 * Checks page turning at two levels: single sheets, whose crease splits them into a front and a
 * back polygon, and whole books, which carry leaves through a timed turn. LeafTest places the
 * corner by hand and compares the geometry with figures worked out from the page size. BookTest
 * gives each page its own colour, so one pixel read back tells which page shows. Turns advance as
 * the headless driver is stepped, and six frames complete one.
 */
#include <gmock/gmock.h>

#include <set>

#include "media/Bookflip.h"
#include "media/FolvaneEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/Headless.h"

using rt::Point;

namespace {

constexpr double W = 400;
constexpr double H = 300;

MATCHER(IsNear, "") {
    // The argument is a pair of actual and expected point; the distance between them absorbs
    // rounding in the crease arithmetic.
    return (std::get<0>(arg) - std::get<1>(arg)).length() < 1e-6;
}

class LeafTest : public testing::Test, protected Headless {
protected:
    BookflipBase& leaf(BookflipBase::Side side) { return runtime->stage().addNew<BookflipBase>(W, H, side, 250, 0.2); }
};

TEST_F(LeafTest, FoldsIntoTwoPolygons) {
    using enum BookflipBase::Side;
    // The crease is the perpendicular bisector between the corner's rest and its landing place.
    // For the corner case these are (400, 300) and (340, 240), so the crease is x + y = 640 and
    // meets the page's edges at (400, 240) and (340, 300).
    const struct {
        const char* what;
        BookflipBase::Side side;
        Point flip;
        // Differs from flip when the corner is asked to go further than the sheet reaches: −900 is
        // held at 0.2 − 400 = −399.8, which puts the crease at x = 0.1, halfway back to 400.
        Point lands;
        // The share of the page that the crease cuts off. The corner case cuts a triangle of 60 by
        // 60, 1800 of 120000, which is 0.015.
        double ratio;
        std::vector<Point> front;
        // When pulled away, the corner lands on (−299.8, −399.8) and the crease is x + y = 0.2, so
        // this polygon is the small triangle at (0, 0). At rest both polygons are empty.
        std::vector<Point> back;
    } cases[] = {
        {"rest", SIDE_RIGHT, {W, H}, {W, H}, 0, {}, {}},
        {"corner",
         SIDE_RIGHT,
         {340, 240},
         {340, 240},
         60 * 60 / (2 * W * H),
         {{0, 0}, {W, 0}, {W, 240}, {340, H}, {0, H}},
         {{W, 240}, {W, H}, {340, H}}},
        {"strip",
         SIDE_RIGHT,
         {200, H},
         {200, H},
         0.25,
         {{0, 0}, {300, 0}, {300, H}, {0, H}},
         {{300, 0}, {W, 0}, {W, H}, {300, H}}},
        {"held at the spine",
         SIDE_RIGHT,
         {-900, H},
         {0.2 - W, H},
         (W - 0.1) / W,
         {{0, 0}, {0.1, 0}, {0.1, H}, {0, H}},
         {{0.1, 0}, {W, 0}, {W, H}, {0.1, H}}},
        {"pulled away",
         SIDE_RIGHT,
         {W + 10, H + 10},
         {0.2 - H, 0.2 - W},
         0.02 / (W * H),
         {{0.2, 0}, {W, 0}, {W, H}, {0, H}, {0, 0.2}},
         {{0, 0}, {0.2, 0}, {0, 0.2}}},
        {"left leaf held",
         SIDE_LEFT,
         {2 * W, H},
         {2 * W - 0.2, H},
         (W - 0.1) / W,
         {{W - 0.1, 0}, {W, 0}, {W, H}, {W - 0.1, H}},
         {{0, 0}, {W - 0.1, 0}, {W - 0.1, H}, {0, H}}},
    };
    for (const auto& [what, side, flip, lands, ratio, front, back] : cases) {
        SCOPED_TRACE(what);
        BookflipBase& sheet = leaf(side);
        // Before any flip the corner rests at the bottom of the outer edge: x is W on a right leaf
        // and 0 on a left one.
        EXPECT_EQ((Point{sheet.flipX(), sheet.flipY()}), (Point{side == SIDE_RIGHT ? W : 0, H}));
        sheet.setFlipX(flip.x);
        sheet.setFlipY(flip.y);
        EXPECT_NEAR(sheet.getOpenArea(), ratio, 1e-12);
        EXPECT_NEAR((sheet.distPoint() - lands).length(), 0, 1e-6);
        EXPECT_THAT(sheet.vertMaskFSP(), testing::Pointwise(IsNear(), front));
        EXPECT_THAT(sheet.vertMaskBSP(), testing::Pointwise(IsNear(), back));
    }
}

TEST_F(LeafTest, ShowsTheBackMirroredAcrossTheCrease) {
    BookflipBase& sheet = leaf(BookflipBase::SIDE_RIGHT);
    const auto back = std::make_shared<rt::Sprite>();
    sheet.addBSP(back);
    sheet.flip(340, 240);
    // The crease is x + y = 640, and the back point (x, y) lies behind the front point (W − x, y).
    EXPECT_NEAR((back->localToGlobal({0, H}) - Point{340, 240}).length(), 0, 1e-6);
    // Back point (10, 280) lies behind front point (390, 280), and mirroring that across the
    // crease gives (640 − 280, 640 − 390) = (360, 250).
    EXPECT_NEAR((back->localToGlobal({10, 280}) - Point{360, 250}).length(), 0, 1e-6);
}

TEST_F(LeafTest, WithoutACreaseAnUnboundSheetTurnsWhole) {
    FolvaneBase sheet(W, H);
    ASSERT_TRUE(sheet.setOrigin(W, H, W - 16, H - 16));
    // From the corner (400, 300) the first flip puts the crease at x + y = 710, beyond the page.
    // The second gives x + y = 400, which runs exactly through a corner and counts as no crease
    // too.
    for (const Point flip : {Point{W + 10, H + 10}, Point{W - H, 0}}) {  // past the page; through the corner (W, 0)
        sheet.flip(flip.x, flip.y);
        EXPECT_EQ(sheet.getOpenArea(), 1);
        EXPECT_THAT(sheet.vertMaskBSP(), testing::IsEmpty());
    }
}

TEST_F(LeafTest, PicksWhereTheRayLeavesThePage) {
    FolvaneBase sheet(W, H);
    // The ray runs from the second point through the first. On this diagonal it leaves exactly at
    // the corner (0, H), where rounding could pick either edge, so each distance is tried.
    for (int border = 1; border < H; ++border) {
        ASSERT_TRUE(sheet.setOrigin(0, H, border, H - border));
        ASSERT_EQ((Point{sheet.pickPointX(), sheet.pickPointY()}), (Point{0, H})) << border;
    }
    EXPECT_TRUE(sheet.setOrigin(390, 100, 380, 100));
    // Two equal points give no direction. The call is refused and the last picked point stays, but
    // the order point already takes the new 50.
    EXPECT_FALSE(sheet.setOrigin(50, 50, 50, 50));
    EXPECT_EQ((Point{sheet.pickPointX(), sheet.pickPointY()}), (Point{W, 100}));
    EXPECT_EQ(sheet.pickOrderPointX(), 50);
}

TEST_F(LeafTest, ReportsOpenOncePerRise) {
    BookflipBase& sheet = leaf(BookflipBase::SIDE_RIGHT);
    int opened = 0;
    // The listener sits on the stage, so the leaf's event has to travel up to it.
    runtime->stage().addEventListener(FolvaneEvent::OPEN, [&] { ++opened; });
    // With y at rest the crease is halfway between x and 400. At 250 the open share is 75 / 400 =
    // 0.1875, too little; at 230 it is 0.2125 and the event fires. It fires again only after the
    // share has dropped, as at 300, and risen once more.
    for (const auto& [x, count] : {std::pair{250, 0}, {230, 1}, {0, 1}, {300, 1}, {100, 2}}) {
        sheet.setFlipX(x);
        EXPECT_EQ(opened, count) << x;
    }
    // A reset arms the event again, so the same position that was already open reports a third
    // time.
    sheet.reset();
    sheet.setFlipX(100);
    EXPECT_EQ(opened, 3);
    EXPECT_THROW(sheet.setConstrain({}), std::logic_error);
}

/// Four spreads between the covers; page n is filled with the colour n + 1.
class BookTest : public testing::Test, protected Headless {
protected:
    static constexpr int NONE = -1;
    using Spread = std::pair<int, int>;

    Bookflip& makeBook(Bookflip::Bind bind = Bookflip::BIND_LEFT) {
        auto& book = runtime->stage().addNew<Bookflip>(W, H, bind, 250, 0.2);
        // Half a second is the six frames that the tests below step through for one turn.
        book.FLIP_TIME = 0.5;
        book.setCover(page(0), page(9));
        for (int left = 1; left < 9; left += 2) book.pushPage(page(left), page(left + 1));
        book.addEventListener(BookflipEvent::MOVE_COMPLETE, [this] { ++completed; });
        return book;
    }
    static Bookflip::Page page(int number) {
        auto shape = std::make_shared<rt::Shape>();
        shape->graphics.beginFill(number + 1);
        shape->graphics.drawRect(0, 0, W, H);
        return shape;
    }
    // Shifts the book so that (x, y) falls on a bitmap of one pixel, then undoes the colour
    // offset. Page 4 has colour 5 and reads back as 4; where nothing is drawn the 0 becomes −1,
    // which is NONE.
    static int pageAt(const Bookflip& book, int x, int y) {
        rt::BitmapData pixel(1, 1);
        pixel.draw(book, rt::Matrix::translation(-x, -y));
        return static_cast<int>(pixel.getPixel32(0, 0) & 0xFF) - 1;
    }
    static Spread spread(const Bookflip& book) { return {pageAt(book, 10, 150), pageAt(book, 790, 150)}; }

    int completed = 0;
};

TEST_F(BookTest, GoesToPagesAtOnce) {
    Bookflip& book = makeBook();
    EXPECT_EQ(book.numPage(), 10);
    // An even page opens the spread of the odd page before it, so 2 leads to 1. The spread already
    // open and numbers out of range are refused, but 10 is accepted, being the empty right side
    // beside the back cover 9.
    const struct {
        int asked;
        bool accepted;
        int current;
        Spread shown;
    } steps[] = {{0, false, 0, {NONE, 0}}, {2, true, 1, {1, 2}},     {1, false, 1, {1, 2}},
                 {-2, false, 1, {1, 2}},   {11, false, 1, {1, 2}},   {5, true, 5, {5, 6}},
                 {7, true, 7, {7, 8}},     {10, true, 9, {9, NONE}}, {0, true, 0, {NONE, 0}}};
    for (const auto& [asked, accepted, current, shown] : steps) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(book.gotoPage(asked), accepted);
        EXPECT_EQ(book.currentPage(), current);
        EXPECT_EQ(spread(book), shown);
        EXPECT_EQ(book.pageNext().allowFlip(), current < 7);
    }
    // Jumping raises no completion event; that belongs to animated turns.
    EXPECT_EQ(completed, 0);
}

TEST_F(BookTest, ABookBoundOnTheRightIsTheMirrorImage) {
    Bookflip& book = makeBook(Bookflip::BIND_RIGHT);
    EXPECT_EQ(spread(book), (Spread{0, NONE}));
    book.gotoNextPage();
    driver->step(6);
    // The same spread as in a book bound on the left, with its two sides exchanged.
    EXPECT_EQ(spread(book), (Spread{2, 1}));
}

TEST_F(BookTest, TheCornerFollowsOneEasedCurveInBothDirections) {
    Bookflip& book = makeBook();
    book.gotoPage(3);
    for (const bool forward : {true, false}) {
        const BookflipBase& leaf = forward ? book.pageNext() : book.pagePrev();
        ASSERT_TRUE(book.gotoPageTweener(forward ? 5 : 3));
        for (int frame = 1; frame < 6; ++frame) {
            driver->step();
            // A cubic ease-out drives a quadratic curve from (2W, H) to (0, H) with its control
            // point at (250, H − 250). At frame 3 of 6 eased is 0.875, so the corner is at x =
            // 12.5 + 54.6875 = 67.1875 and y = 245.3125. A backward turn runs the same curve from
            // its other end.
            const double eased = 1 - std::pow(1 - frame / 6.0, 3);
            const double u = forward ? eased : 1 - eased;
            // flipX() is relative to the leaf, so the leaf's own position is added to get book
            // coordinates.
            EXPECT_NEAR(leaf.x() + leaf.flipX(), (1 - u) * (1 - u) * 2 * W + 2 * u * (1 - u) * 250, 1e-3) << frame;
            EXPECT_NEAR(leaf.flipY(), H - 2 * u * (1 - u) * 250, 1e-3) << frame;
        }
        EXPECT_TRUE(book.isFlip());
        driver->step();
        EXPECT_FALSE(book.isFlip());
    }
    EXPECT_EQ(completed, 2);
}

TEST_F(BookTest, ATurnShowsOnlyWhereItStartsAndEnds) {
    Bookflip& book = makeBook();
    const struct {
        int from;
        int to;
        std::set<int> seen;
    } turns[] = {{1, 7, {1, 2, 7, 8}},    {7, 1, {1, 2, 7, 8}},    {0, 7, {NONE, 0, 7, 8}},
                 {7, 0, {NONE, 0, 7, 8}}, {3, 9, {NONE, 3, 4, 9}}, {9, 3, {NONE, 3, 4, 9}}};
    for (const auto& [from, to, expected] : turns) {
        book.gotoPage(from);
        book.gotoPageTweener(to);
        // One frame brings the turn to its middle, where the old and the new spread both show.
        driver->step();
        std::set<int> seen;
        // Every page that covers a stretch of a row; single pixels on a crease are blends.
        for (int x = 5; x < 2 * W; x += 10) {
            for (const int y : {5, 295}) {
                if (pageAt(book, x, y) == pageAt(book, x + 3, y)) seen.insert(pageAt(book, x, y));
            }
        }
        EXPECT_THAT(seen, testing::IsSubsetOf(expected)) << from << " to " << to;
        // Three different values rule out a book that still shows, or already shows, a single
        // spread.
        EXPECT_GE(seen.size(), 3u) << from << " to " << to;
        driver->step(5);
        EXPECT_EQ(book.currentPage(), to);
    }
}

TEST_F(BookTest, ATurnRefusesEverythingElseAndSurvivesTheEndOfAScene) {
    Bookflip& book = makeBook();
    book.gotoPrevPage();
    EXPECT_FALSE(book.isFlip());

    book.gotoNextPage();
    // A scene's end stops all tweens, yet the turn must finish by itself, with one completion
    // event.
    runtime->tweens().stopAll();
    EXPECT_FALSE(book.gotoPage(5) || book.gotoPageTweener(5));
    // Both calls are ignored during a turn: the count stays at 10, and the cover seen at the end
    // is still page 0 and not 22.
    book.pushPage(page(20), page(21));
    book.setCover(page(22), page(23));
    EXPECT_EQ(book.currentPage(), 0);
    EXPECT_FALSE(book.pageNext().allowFlip());

    driver->step(12);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(book.currentPage(), 1);
    EXPECT_EQ(book.numPage(), 10);
    book.gotoPrevPage();
    driver->step(6);
    EXPECT_EQ(spread(book), (Spread{NONE, 0}));
}

}  // namespace
