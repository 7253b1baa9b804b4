/*
 * Exercises the pick list in its two modes: TAVRIN offers the unappraised items of the bag, SELL
 * offers all of them with a running total. The fixture fills the bag, opens the list through setup
 * and callPop, and touches rows at their real screen positions. Picks end up in tavrinPickupList
 * or sellPickupList, while flags such as tavrin_done_flg and sell_check_flg report which button
 * was pressed. Those flags are left for the owner of the list to act on.
 */
#include "appraisal/OfficeTest.h"
#include "appraisal/Pickup.h"
#include "appraisal/PickupRowMC.h"
#include "support/ExpectedImage.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct PickupTest : OfficeTest {
    PickupTest() {
        scene().ensurePop(pickup).scene = &scene();
        scene().eachFrame = [this] { pickup->play_loop(); };
        setTutorial(Tutorial::ALL_COMPLETE);
        // The bag order fixes the row numbers used in the tests. SELL shows appraised, discounted
        // and unknown as rows 0, 1 and 2; TAVRIN leaves out the appraised one, so discounted
        // becomes row 0 and unknown row 1. The coupon takes a fifth off the 1000 paid, hence the
        // 800 expected for that row.
        appraised = addToBag(genuine(0), 300, true);
        discounted = std::make_shared<OBJECT_ITEM>(1000, &fake(0));
        discounted->useCoupon();
        bag().addData(discounted);
        unknown = addToBag(genuine(1), 450);
    }

    void open(int mode) {
        pickup->setup(mode);
        scene().callPop(*pickup);
        driver->step();
        quiet();
    }
    PickupRowMC& row(int i) { return *pickup->rows().at(i); }
    rt::Point middleOf(PickupRowMC& row) {
        const rt::Rectangle box = row.globalBounds();
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void tapRow(int i) {
        driver->tap(middleOf(row(i)));
        driver->step();
    }
    /// A press on the row and a release `dy` below it `ms` later.
    void pressAndRelease(int i, double ms, double dy) {
        // Near the edge away from the move, so that the release still lands on the row.
        const rt::Rectangle box = row(i).globalBounds();
        // A move down of 100 starts 15 below the top edge and ends 115 below it; a move up starts
        // 15 above the bottom edge instead. A release off the row would test something other than
        // the distance limit.
        const rt::Point at{box.x + box.width / 2, dy > 0 ? box.y + 15 : box.bottom() - 15};
        driver->press(at);
        driver->advance(ms - 1);
        driver->release({at.x, at.y + dy});
        driver->step();
    }
    bool isDark(std::string_view path) { return driver->find(path)->colorTransform() != rt::ColorTransform{}; }

    std::shared_ptr<Pickup> pickup;
    ItemInventory::Item appraised, discounted, unknown;
};

TEST_F(PickupTest, TheAppraisalListShowsTheUnappraisedWithWhatWasPaid) {
    open(Pickup::TAVRIN);
    ASSERT_EQ(pickup->rows().size(), 2u);
    EXPECT_EQ(row(0).getData(), discounted);
    EXPECT_EQ(row(0).child<rt::TextField>("price_txt").text(), "800");
    EXPECT_THAT(row(0).child<rt::TextField>("name_txt").htmlText(),
                AllOf(HasSubstr(Pro::FAKE_COLOR), HasSubstr(fake(0).getTresureLink()->fakeName)));
    EXPECT_EQ(row(1).child<rt::TextField>("price_txt").text(), "450");
    EXPECT_TRUE(isDark("Pickup.tavrin_dialog.done_btn"));
    EXPECT_FALSE(driver->isVisible("Pickup.sell_dialog"));
}

TEST_F(PickupTest, TheSaleListShowsValuesVerdictsAndARunningTotal) {
    open(Pickup::SELL);
    ASSERT_EQ(pickup->rows().size(), 3u);
    EXPECT_EQ(row(0).child<rt::TextField>("price_txt").text(), MyUtil::numberFormat(appraised->appraiseValue()));
    EXPECT_EQ(row(0).child("hantei").currentFrame(), 1);
    // A fake sells for 1 whatever was paid, so this row adds just 1 to the total below.
    EXPECT_EQ(row(1).child<rt::TextField>("price_txt").text(), "1");
    EXPECT_EQ(row(1).child("hantei").currentFrame(), 3);
    EXPECT_THAT(row(1).child<rt::TextField>("price_txt").htmlText(), HasSubstr(Pro::FAKE_COLOR));

    tapRow(0);
    tapRow(1);
    EXPECT_TRUE(heard("ClickSound"));
    EXPECT_EQ(pickup->sougaku(), appraised->appraiseValue() + 1);
    EXPECT_THAT(pickup->sellPickupList, ElementsAre(appraised, discounted));
    tapRow(0);
    EXPECT_EQ(pickup->sougaku(), 1);
    EXPECT_EQ(textOf("Pickup.sell_dialog.total_txt"), "1");
    tapRow(1);
    EXPECT_TRUE(pickup->sellPickupList.empty());
    EXPECT_TRUE(isDark("Pickup.sell_dialog.done_btn"));
}

TEST_F(PickupTest, ARowIsTappedOnlyByAQuickShortTouch) {
    open(Pickup::TAVRIN);
    struct Case {
        double ms, dy;
        bool picks;
    };
    // Both limits are inclusive: 200 ms and 100 px still pick, 201 ms or 101 px in either
    // direction do not. A pick toggles the row, so the first three cases leave it unselected, the
    // fourth selects it and the fifth clears it again.
    for (const auto& [ms, dy, picks] :
         {Case{201, 0, false}, {150, 101, false}, {150, -101, false}, {200, 100, true}, {30, -60, true}}) {
        const bool before = row(1).isSelect();
        pressAndRelease(1, ms, dy);
        EXPECT_EQ(row(1).isSelect() != before, picks) << ms << " ms, " << dy << " px";
        driver->step(30);  // the list settles
    }
}

TEST_F(PickupTest, DoneAppraisesThePickAndSellAsksWhileOpen) {
    open(Pickup::TAVRIN);
    // With nothing picked, done only sounds a refusal and leaves the list open.
    tap("Pickup.tavrin_dialog.done_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_TRUE(pickup->isStart);
    tapRow(1);
    tap("Pickup.tavrin_dialog.done_btn");
    EXPECT_EQ(pickup->tavrin_done_flg, 1);
    EXPECT_TRUE(pickup->isEnd);
    EXPECT_THAT(pickup->tavrinPickupList, ElementsAre(unknown));

    // Cleared by hand so that the isEnd check after cancel cannot pass on the value left by the
    // appraisal.
    pickup->isEnd = false;
    open(Pickup::SELL);
    EXPECT_TRUE(pickup->sellPickupList.empty()) << "every opening starts with nothing picked";
    tapRow(2);
    tap("Pickup.sell_dialog.done_btn");
    EXPECT_EQ(pickup->sell_check_flg, 1);
    EXPECT_TRUE(pickup->isStart);
    tap("Pickup.sell_dialog.cancel_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_TRUE(pickup->isEnd);
    EXPECT_EQ(pickup->tavrin_done_flg, 1) << "the office clears it";
}

TEST_F(PickupTest, TheFirstAppraisalMustPickTheFirstRow) {
    setTutorial(0);
    open(Pickup::TAVRIN);
    ASSERT_TRUE(scene().tutorial);
    EXPECT_TRUE(scene().tutorial->isStart);
    tapRow(1);
    tap("Pickup.tavrin_dialog.done_btn");
    tap("Pickup.tavrin_dialog.cancel_btn");
    EXPECT_TRUE(pickup->isStart) << "done and cancel wait for the first row";
    EXPECT_TRUE(isDark("Pickup.tavrin_dialog.cancel_btn"));
    tapRow(0);
    tap("Pickup.tavrin_dialog.done_btn");
    EXPECT_EQ(pickup->tavrin_done_flg, 1);
    // Row 1 was tapped before row 0, yet the result follows row order. The early tap also counted
    // as a pick; it just did not unlock the buttons.
    EXPECT_THAT(pickup->tavrinPickupList, ElementsAre(discounted, unknown));
}

TEST_F(PickupTest, RowsArePooledAcrossOpenings) {
    open(Pickup::SELL);
    // A copy, so the three original rows can still be compared after later openings change the
    // list.
    const auto first = pickup->rows();
    tap("Pickup.sell_dialog.cancel_btn");
    bag().removeDataByObject(unknown);
    open(Pickup::SELL);
    EXPECT_EQ(pickup->rows().size(), 2u);
    tap("Pickup.sell_dialog.cancel_btn");
    addToBag(fake(1));
    addToBag(fake(2));
    open(Pickup::SELL);
    ASSERT_EQ(pickup->rows().size(), 4u);
    int reused = 0;
    // Counts the current rows that were also in the first opening. The sizes go 3, 2, 4, so a
    // result of 3 shows that the row left out of the second opening was kept and only one had to
    // be made.
    for (const auto& row : pickup->rows()) reused += std::ranges::count(first, row);
    EXPECT_EQ(reused, 3);
}

TEST_F(PickupTest, LooksRightWithARunningTotal) {
    addToBag(fake(1), 2000, true);
    addToBag(genuine(2), 5200);
    open(Pickup::SELL);
    tapRow(0);
    tapRow(3);
    driver->step(10);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_pick_list"));
}

}  // namespace
