/*
 * Tests the two dialogs of a sale: the confirmation, where gems can buy a higher price, and the
 * result shown afterwards. The confirmation only records the decision in sell_done_flg and
 * sell_value; it spends no gems itself. Its layout depends on the gem count and on whether a video
 * advert is available, so tests set both before opening. The result dialog is played forward until
 * its OK button appears, and its layout shifts with the advert setting.
 */
#include "appraisal/OfficeTest.h"
#include "appraisal/SellCheck.h"
#include "appraisal/SellResult.h"
#include "support/ExpectedImage.h"

namespace {

struct SellCheckTest : OfficeTest {
    SellCheckTest() {
        scene().ensurePop(check).scene = &scene();
        scene().eachFrame = [this] { check->play_loop(); };
        setTutorial(Tutorial::ALL_COMPLETE);
        // Makes a video available by default, so a test that wants the offer absent has to change
        // this status before opening.
        manager().cm_statusFlg = StatusManager::AD_STATUS_AVAILABLE;
    }

    /// Opens it and lets its dialog play in.
    void open(int count, double total) {
        check->setup(*scene().pm, count, total);
        scene().callPop(*check);
        // Taps are dropped while the dialog is opening, so a test that skipped these frames would
        // see its buttons do nothing.
        driver->step(8);
        quiet();
    }
    std::string amount() { return htmlOf("SellCheck.sell_txt"); }

    std::shared_ptr<SellCheck> check;
};

TEST_F(SellCheckTest, TheBoostRaisesByHalfRoundedUp) {
    manager().setGem(50);
    // The raised price is one and a half times the total, rounded up: 3 gives 4.5 and becomes 5,
    // 12345 gives 18517.5 and becomes 18518. An even total such as 10 gives exactly 15.
    for (const auto& [total, raised] : {std::pair(1.0, 2.0), {3, 5}, {7, 11}, {10, 15}, {12345, 18518}}) {
        EXPECT_EQ(SellCheck::lenzUp(total), raised) << total;
        open(2, total);
        // From the second pair on, this also shows that the boost chosen in the previous round
        // does not carry over, since the plain total is back.
        EXPECT_EQ(check->sell_value(), total);
        tap("SellCheck.coupon_btn");
        EXPECT_TRUE(check->useLenzFlg());
        EXPECT_EQ(check->sell_value(), raised) << total;
        EXPECT_THAT(amount(), testing::HasSubstr(MyUtil::numberFormat(raised)));
        tap("SellCheck.cancel_btn");
        EXPECT_FALSE(check->isStart);
    }
}

TEST_F(SellCheckTest, TenGemsAreEnoughAndTheStockShowsWhatIsLeftInRed) {
    // Exactly the price of the boost, the smallest stock that can pay for it.
    manager().setGem(10);
    open(3, 1200);
    EXPECT_THAT(textOf("SellCheck.count_txt"), testing::HasSubstr("計3品"));
    EXPECT_THAT(amount(), testing::AllOf(testing::HasSubstr("1,200"), testing::HasSubstr("#B4B4AB")));
    EXPECT_FALSE(driver->isVisible("SellCheck.lenz_mc"));
    EXPECT_THAT(textOf("SellCheck.coupon_btn.cost_txt"), testing::HasSubstr("宝石10個"));

    tap("SellCheck.coupon_btn");
    EXPECT_TRUE(heard("ClickSound"));
    EXPECT_THAT(amount(), testing::AllOf(testing::HasSubstr("1,800"), testing::HasSubstr("#56D256")));
    EXPECT_TRUE(driver->isVisible("SellCheck.lenz_mc"));
    EXPECT_EQ(check->child("dialog.panel.coupon_btn.check").currentFrame(), 2);
    // The stock previews what would remain, 10 - 10 = 0, as soon as the boost is ticked. The real
    // count is still 10 after the sale is confirmed.
    EXPECT_THAT(htmlOf("SellCheck.stock_mc.stock_txt"), testing::MatchesRegex(".*#C0172C.*>0<.*"));

    tap("SellCheck.buy_btn");
    EXPECT_TRUE(heard("BuySound"));
    EXPECT_TRUE(check->isEnd);
    EXPECT_EQ(check->sell_done_flg, 1);
    EXPECT_EQ(check->sell_value(), 1800);
    EXPECT_EQ(manager().gem(), 10) << "the office takes the gems when it books the sale";
}

TEST_F(SellCheckTest, NineGemsOfferTheVideoUntilItHasPaid) {
    // One gem short of the price. With a video available, the offer to watch it takes the place of
    // the stock display.
    manager().setGem(9);
    open(1, 1);
    EXPECT_TRUE(driver->isVisible("SellCheck.douga_mc"));
    EXPECT_FALSE(driver->isVisible("SellCheck.stock_mc"));
    tap("SellCheck.view_btn");
    EXPECT_TRUE(driver->isVisible("DougaNotifyPop"));

    // Stands in for a video watched to the end. Its reward of 10 gems lifts 9 to 19, and the open
    // dialog must swap the offer for the stock within the next frame.
    manager().onCompletedVideoReward(true);
    driver->step();
    EXPECT_EQ(manager().gem(), 19);
    EXPECT_FALSE(driver->isVisible("SellCheck.douga_mc"));
    EXPECT_TRUE(driver->isVisible("SellCheck.stock_mc"));
    EXPECT_THAT(textOf("SellCheck.stock_mc.stock_txt"), testing::HasSubstr("19"));
}

TEST_F(SellCheckTest, WithoutAVideoNineGemsRefuseTheBoost) {
    manager().setGem(9);
    // With no video to offer, the stock is shown even though it cannot pay, and the boost button
    // answers with a refusal.
    manager().cm_statusFlg = StatusManager::AD_STATUS_COOLING;
    open(1, 1);
    EXPECT_TRUE(driver->isVisible("SellCheck.stock_mc"));
    tap("SellCheck.coupon_btn");
    EXPECT_TRUE(heard("EnableSound"));
    EXPECT_FALSE(check->useLenzFlg());
    EXPECT_EQ(check->sell_value(), 1);
}

TEST_F(SellCheckTest, TapsDuringTheOpeningAreDropped) {
    check->setup(*scene().pm, 1, 1);
    scene().callPop(*check);
    driver->step();
    tap("SellCheck.buy_btn");
    EXPECT_TRUE(check->isStart);
    driver->step(8);
    tap("SellCheck.buy_btn");
    EXPECT_FALSE(check->isStart);
}

TEST_F(SellCheckTest, TheFirstSaleCannotBeCancelled) {
    // Clears just the HOW_TO_SELL bit, so every other tutorial step counts as done and only the
    // selling lesson can start.
    setTutorial(Tutorial::ALL_COMPLETE & ~Tutorial::HOW_TO_SELL);
    open(1, 1);
    ASSERT_TRUE(scene().tutorial);
    EXPECT_TRUE(scene().tutorial->isStart) << "the finger points at the sell button";
    tap("SellCheck.cancel_btn");
    EXPECT_TRUE(check->isStart);
    EXPECT_FALSE(heard("CancelSound"));
    tap("SellCheck.buy_btn");
    EXPECT_EQ(check->sell_done_flg, 1);
    EXPECT_FALSE(scene().tutorial->isStart);

    setTutorial(Tutorial::ALL_COMPLETE);
    open(1, 1);
    tap("SellCheck.cancel_btn");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_EQ(check->sell_done_flg, 0);
    EXPECT_TRUE(check->isEnd);
}

struct SellResultTest : OfficeTest {
    SellResultTest() {
        scene().ensurePop(result);
        scene().eachFrame = [this] { result->play_loop(); };
        app().soundMaster->playBGM(SoundMaster::BGM_MAP);
    }
    void open(double total, int count) {
        // The second argument is derived as 100 less than the total, so open(1, 1) passes -99.
        result->setup(total, total - 100, count, *scene().pm);
        scene().callPop(*result);
    }

    std::shared_ptr<SellResult> result;
};

TEST_F(SellResultTest, ItsCountIsFullWidthAndItsShareTextPlain) {
    open(12345, 12);
    EXPECT_EQ(textOf("SellResult.count_txt"), "計１２品を買い取りました");
    EXPECT_EQ(result->TW_STRING,
              "今回の査定総額:12,345\n計12品を上記の価格で買い取りました\nまたのご来店を心よりお待ちしております");
}

TEST_F(SellResultTest, OkShowsOnlyAfterTheClosingSound) {
    open(500, 1);
    const int shown = framesUntil([this] { return driver->isVisible("SellResult.ok_btn"); });
    // The button has to stay hidden for more than 48 frames; a dialog that showed it at once would
    // fail here.
    EXPECT_GT(shown, 24 * 2);
    EXPECT_TRUE(heard("TavringoSound"));
    EXPECT_EQ(app().soundMaster->sm.nowBGM(), SoundMaster::BGM_APPRAISE_RESULT);
    driver->step();
    tap("SellResult.ok_btn");
    EXPECT_FALSE(result->isStart);
    EXPECT_EQ(app().soundMaster->sm.nowBGM(), SoundMaster::BGM_MAP);
}

TEST_F(SellResultTest, ShareOpensTheSharePopupWithItsText) {
    open(2000, 3);
    framesUntil([this] { return driver->isVisible("SellResult.ok_btn"); });
    tap("SellResult.tw_btn");
    ASSERT_TRUE(driver->isVisible("Share"));
    // The share popup frames the text with the title and the app link.
    EXPECT_THAT(textOf("Share.dialog.copy_txt"), testing::HasSubstr(result->TW_STRING));
}

TEST_F(SellResultTest, WithoutAdvertsTheBlocksMoveDown) {
    open(1, 1);
    EXPECT_FALSE(driver->isVisible("SellResult.waku"));
    EXPECT_TRUE(driver->isVisible("SellResult.deco"));
    // Taken without adverts as the reference height. With them the button must sit exactly 100
    // higher, which leaves room for the waku block that is then visible.
    const double lowY = result->child("dialog.tw_btn").y();
    result->_stop();
    ads().checkOKFlg = 1;
    open(1, 1);
    EXPECT_TRUE(driver->isVisible("SellResult.waku"));
    EXPECT_EQ(result->child("dialog.tw_btn").y(), lowY - 100);
}

TEST_F(SellResultTest, WithOrWithoutAdvertsTheButtonsStayOnTheDialogClearOfTheRest) {
    for (const int approved : {0, 1}) {
        SCOPED_TRACE(approved ? "with adverts" : "without adverts");
        ads().checkOKFlg = approved;
        open(129630, 4);
        framesUntil([this] { return driver->isVisible("SellResult.ok_btn"); });
        rt::MovieClip& dialog = result->child("dialog");
        const auto bounds = [&dialog](const std::string& name) {
            return dialog.child<rt::DisplayObject>(name).getBounds(dialog);
        };
        // The visible panel in the dialog's own coordinates. Three edges are fixed, while the
        // bottom is read from the dialog's first child, so it follows that child's size.
        const rt::Rectangle panel =
            rt::Rectangle::fromEdges(-280, -440, 280, dialog.getChildAt(0).getBounds(dialog).bottom());
        for (const char* button : {"tw_btn", "ok_btn"}) {
            const rt::Rectangle own = bounds(button);
            // The intersection equals the button's own rectangle only if the button lies wholly
            // inside the panel.
            EXPECT_EQ(own.intersection(panel), own) << button << " lies off the dialog";
            for (const char* other : {"total_mc", "waku", "deco", "fukidashi"}) {
                // Hidden blocks still have bounds, so without this the waku block would count as
                // covered even when adverts are off.
                if (!dialog.child<rt::DisplayObject>(other).visible()) continue;
                EXPECT_FALSE(own.intersects(bounds(other))) << button << " covers " << other;
            }
        }
        EXPECT_FALSE(bounds("tw_btn").intersects(bounds("ok_btn")));
        // Closes the dialog so that the second round opens it afresh under the other advert
        // setting.
        result->_stop();
    }
}

}  // namespace

namespace {

TEST_F(SellCheckTest, LooksRightWithTheBoostChosen) {
    // More than enough for the boost, so the picture shows an ordinary remainder rather than an
    // empty stock. The total of 86420 is raised to 129630.
    manager().setGem(24);
    open(4, 86420);
    tap("SellCheck.coupon_btn");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_sell_check"));
}

TEST_F(SellResultTest, LooksRightOnceItHasPlayedIn) {
    ads().checkOKFlg = 1;
    open(129630, 4);
    framesUntil([this] { return driver->isVisible("SellResult.ok_btn"); });
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "office_sell_result"));
}

}  // namespace
