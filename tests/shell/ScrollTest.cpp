/*
 * Checks a list scrolled by finger: when a drag begins, how a fling runs out, how the list returns
 * to an edge and which rows are hidden. The fixture puts rows behind a mask, ticks the scroller
 * from the scene's eachFrame and reads the result from the list's y. A test must call build first,
 * because that creates the scroller.
 */
#include "platform/device/PointerInput.h"
#include "shell/MyClickManager.h"
#include "shell/MyScroll.h"
#include "shell/ShellTest.h"
#include "support/Boxes.h"

namespace {

constexpr double VIEW_TOP = 100;
constexpr double VIEW_HEIGHT = 500;

/// Rows of 100 units in a view that shows five.
struct ScrollTest : ShellTest {
    void build(int rows) {
        for (int row = 0; row < rows; ++row) addBox<rt::MovieClip>(list, "row", {0, row * 100.0, 400, 100});
        list.setMask(rt::shared(addBox(scene(), "mask", {0, VIEW_TOP, 400, VIEW_HEIGHT})));
        scroll = std::make_unique<MyScroll>(list);
        scroll->reset();
        scroll->_start();
        scene().eachFrame = [this] { scroll->play_loop(); };
    }

    /// Moves the finger by each step in a frame of its own, and lifts it.
    void drag(std::initializer_list<double> steps) {
        // The press has to land on the list. With two rows at rest at the top it covers y 100 to
        // 300, so 250 touches it and 400 would miss.
        rt::Point finger{200, list.y() == VIEW_TOP ? 250.0 : 400.0};
        driver->press(finger);
        for (const double step : steps) {
            finger.y += step;
            driver->moveTo(finger);
            driver->step();
        }
        driver->release(finger);
    }

    int framesUntilRest() {
        int frames = -1;
        // NAN differs from every number, so one step is always taken. A list at rest raises frames
        // from -1 to 0 and ends the loop.
        for (double before = NAN; before != list.y(); ++frames) before = list.y(), driver->step();
        return frames;
    }

    double scrolled() const { return list.y() - VIEW_TOP; }

    rt::Sprite& list = scene().addNew<rt::Sprite>();
    std::unique_ptr<MyScroll> scroll;
};

TEST_F(ScrollTest, ADragBeginsAtElevenUnitsAndThenCoversAllOfThem) {
    build(20);
    drag({-10.9});
    EXPECT_EQ(scrolled(), 0);
    // The steps add up to exactly 11, and the list then moves by all 11, not by what exceeds the
    // threshold.
    drag({-10, -1});
    EXPECT_EQ(scrolled(), -11);
}

TEST_F(ScrollTest, AFlingRunsOutUnlessTheFingerRestedFirst) {
    build(20);
    drag({-20});
    EXPECT_EQ(framesUntilRest(), 48);
    // The finger moved 20 and the fling adds about 200. Below, a last frame without movement
    // leaves no fling at all.
    EXPECT_NEAR(scrolled(), -220, 1);

    drag({-20, 0});
    EXPECT_EQ(framesUntilRest(), 0);
}

TEST_F(ScrollTest, AListPulledPastAnEdgeReturnsExactlyToIt) {
    // Six rows are 600 high in a view of 500, so the list may rest between 0 and -100.
    build(6);
    drag({80});
    EXPECT_EQ(framesUntilRest(), 17);
    EXPECT_EQ(scrolled(), 0);

    drag({-140});
    framesUntilRest();
    EXPECT_EQ(scrolled(), -100);
}

TEST_F(ScrollTest, AShortListRestsOnTheEdgeThatItWasDraggedTowards) {
    build(2);
    EXPECT_EQ(framesUntilRest(), 0);
    drag({-50});
    framesUntilRest();
    EXPECT_EQ(scrolled(), 0);
    drag({40});
    framesUntilRest();
    // Two rows are 200 high, so at the bottom edge they rest at 500 - 200 = 300.
    EXPECT_EQ(scrolled(), 300);
}

TEST_F(ScrollTest, AStoppedListFollowsTheFingerButDoesNotReturn) {
    build(20);
    scroll->_stop();
    drag({80});
    EXPECT_EQ(framesUntilRest(), 0);
    scroll->_start();
    framesUntilRest();
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(ScrollTest, ThePointerLeavingTheStageEndsTheDrag) {
    build(20);
    driver->press({200, 200});
    driver->moveTo({200, 280});
    driver->step();
    runtime->pointer().leave();
    framesUntilRest();
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(ScrollTest, ResetBringsTheTouchesBackAfterItsOwnerClosed) {
    build(20);
    // This touch is not lifted before the listeners go, so reset has to cope with a finger still
    // down.
    driver->press({200, 550});
    app().myClickManager->removeEventListenerAll(scene());
    scroll->reset();
    drag({-30, 0});
    EXPECT_EQ(scrolled(), -30);

    scroll->_remove();
    drag({-30});
    EXPECT_EQ(scrolled(), -30);
}

TEST_F(ScrollTest, RowsAreHiddenOnlyWellOutsideTheView) {
    build(20);
    // Once the scroller is built, the rows begin at child index 1.
    const auto row = [&](int index) -> rt::DisplayObject& { return list.getChildAt(index + 1); };
    // At -130 row 0 ends at y 70, 30 above the view, and is hidden. Row 7 starts at 670, 70 below
    // the view's end at 600, and still shows; row 8 starts at 770 and does not.
    drag({-130, 0});
    EXPECT_FALSE(row(0).visible());
    EXPECT_TRUE(row(1).visible());
    EXPECT_TRUE(row(7).visible());
    ASSERT_FALSE(row(8).visible());

    row(8).setY(300);
    scroll->checkMySize();
    driver->step();
    EXPECT_TRUE(row(8).visible()) << "a row that moves into the view shows without another drag";
}

}  // namespace
