/*
 * Checks the ledger that closes a day: its rows, its total and share text, and when it takes taps
 * or waits for the postponement offer. playDays() ends the earlier days and books today's totals,
 * open() sets the ledger up and hooks it to the frame callback, and the small readers then look up
 * text and clips by path. The totals and the day count have to be in place before open(), since
 * the ledger is set up there.
 */
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/MyUtil.h"
#include "story/DayEnd.h"
#include "support/ExpectedImage.h"
#include "town/MapScene.h"

namespace {

using testing::HasSubstr;

/// The ledger in the probe scene, which ticks it as its owner does: after the scene's popups.
struct DayEndTest : ShellTest {
    std::shared_ptr<DayEnd> ledger;

    /// Ends `days` earlier days of the chapter with these totals, oldest first, and books today's.
    void playDays(const std::vector<std::pair<double, double>>& earlier, double cost, double sales) {
        // Each pair is set before dayEndShori(), which ends the day it belongs to. Today's totals
        // come last and their day stays open: two pairs make two ended days and a current one.
        for (const auto& [dayCost, daySales] : earlier) {
            daily().setTotalCost(dayCost);
            daily().setTotalSales(daySales);
            daily().dayEndShori();
        }
        daily().setTotalCost(cost);
        daily().setTotalSales(sales);
    }
    DayEnd& open() {
        scene().ensurePop(ledger).setup(*scene().pm);
        scene().eachFrame = [this] {
            // The ledger gets no tick while the scene is busy or once isStart is false, so it
            // stands still behind a popup that keeps the scene busy.
            if (!scene().busy && ledger->isStart) ledger->play_loop();
        };
        scene().callPop(*ledger);
        return *ledger;
    }
    std::string html(int row, const char* field) {
        return ledger->child<rt::TextField>("animation.card.line_" + std::to_string(row) + "." + field).htmlText();
    }
    std::string text(int row, const char* field) {
        return ledger->child<rt::TextField>("animation.card.line_" + std::to_string(row) + "." + field).text();
    }
    bool iconsShown(int row) {
        rt::MovieClip& line = ledger->child("animation.card.line_" + std::to_string(row));
        return line.child("cost_icon").visible() && line.child("sales_icon").visible();
    }
    int cardFrame() { return ledger->child("animation.card").currentFrame(); }
};

TEST_F(DayEndTest, TheRowsListTheEarlierDaysOldestFirstInWheatAndTodayInBlack) {
    const struct {
        int earlierDays;
        int chapterDay;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 1, {"1日目"}},
        {5, 6, {"2日目", "3日目", "4日目", "5日目", "6日目"}},
        {5, 120, {"99日目", "99日目", "99日目", "99日目", "99日目"}},
    };
    for (const auto& [earlierDays, chapterDay, labels] : cases) {
        SCOPED_TRACE(chapterDay);
        daily().startDaily(DailyData::START_CHAPTER);
        std::vector<std::pair<double, double>> earlier;
        // The amounts name their day, and the cost is ten times the sales: day 3 has 3,000 and
        // 300. A row that took the wrong day or swapped the two columns would show it.
        for (int day = 1; day <= earlierDays; ++day) earlier.emplace_back(day * 1000, day * 100);
        playDays(earlier, 7000, 700);
        // Today's label is the count plus one, hence the minus one. The count is set after
        // playDays(), so that the case's own day stands whatever ending the earlier days did to
        // it.
        daily().setChapterDayCount(chapterDay - 1);
        ledger.reset();
        open();
        const std::size_t shown = labels.size();
        for (std::size_t row = 1; row <= DayEnd::ROWS; ++row) {
            SCOPED_TRACE(row);
            // Rows below today's are blank and hide their icons: with no earlier day, row 1 is the
            // only one filled.
            if (row > shown) {
                EXPECT_EQ(text(row, "daycount_txt"), "");
                EXPECT_EQ(text(row, "cost_txt"), "");
                EXPECT_FALSE(iconsShown(row));
                continue;
            }
            EXPECT_EQ(text(row, "daycount_txt"), labels[row - 1]);
            EXPECT_TRUE(iconsShown(row));
            const bool today = row == shown;
            EXPECT_THAT(html(row, "cost_txt"), HasSubstr(today ? DayEnd::COLOR_BLACK : DayEnd::COLOR_WHEAT));
            // The history keeps four days: the oldest listed is the second of the five ended.
            const int day = today ? 7 : static_cast<int>(row) + earlierDays - 4;
            // With five earlier days, row 1 belongs to day 1 + 5 - 4 = 2 and reads 2,000 and 200,
            // while row 5 is today's 7,000 and 700. The amounts still differ by day where the
            // labels are all held at 99.
            EXPECT_EQ(text(row, "cost_txt"), MyUtil::numberFormat(day * 1000));
            EXPECT_EQ(text(row, "sales_txt"), MyUtil::numberFormat(day * 100));
        }
    }
}

TEST_F(DayEndTest, TheTotalAndTheShareTextSayTheDaysResult) {
    const struct {
        double cost, sales;
        std::string total;
        const char* color;
        std::string share;
    } cases[] = {
        {5000, 3766, "1,234", DayEnd::COLOR_LOSS,
         "本日の利益は、購入総額5,000\n売却総額3,766\n1,234の赤字でした。。。"},
        {0, 0, "0", DayEnd::COLOR_BLACK, "本日の利益は、購入総額0\n売却総額0\n利益はでませんでした。。。"},
        {5, 30, "25", DayEnd::COLOR_BLACK, "本日の利益は、購入総額5\n売却総額30\n25の黒字でした"},
    };
    for (const auto& [cost, sales, total, color, share] : cases) {
        playDays({}, cost, sales);
        ledger.reset();
        open();
        // The total has no sign: 5,000 spent against 3,766 earned reads 1,234, and it takes the
        // colour and the share text to tell that it is a loss. A result of zero stays black and
        // has a sentence of its own.
        const auto& field = ledger->child<rt::TextField>("animation.card.total_txt");
        EXPECT_EQ(field.text(), total);
        EXPECT_THAT(field.htmlText(), HasSubstr(color));
        EXPECT_EQ(ledger->TW_STRING, share);
    }
}

TEST_F(DayEndTest, TapsCountOnlyWhileTheCardRestsAndShareLeavesItWaiting) {
    std::vector<std::string> shared;
    open();
    EXPECT_FALSE(driver->isVisible("Postponement"));
    driver->step(20);
    const rt::Point close = ledger->child("animation.card.close_btn").localToGlobal({0, 0});
    driver->tap(close);
    driver->step();
    EXPECT_GT(cardFrame(), 20) << "a tap while the card plays in is dropped";
    // Still short of the resting frame, so the early tap has neither closed the card nor sent it
    // past its stop.
    EXPECT_LT(cardFrame(), DayEnd::WAIT_FRAME);
    ASSERT_GE(framesUntil([&] { return cardFrame() == DayEnd::WAIT_FRAME; }), 0);
    driver->step(5);
    EXPECT_EQ(cardFrame(), DayEnd::WAIT_FRAME) << "it waits";

    driver->tap("DayEnd.animation.card.tw_btn");
    driver->step();
    ASSERT_TRUE(driver->isVisible("Share"));
    // Gives the share dialog time to come in before its button is tapped.
    driver->step(48);
    driver->tap("Share.dialog.ok_btn");
    ASSERT_GE(framesUntil([&] { return !driver->isVisible("Share"); }), 0);
    // Sharing must not use up the wait: the card has to stand where it was, or the close button
    // tapped next would not be what sends it on.
    EXPECT_EQ(cardFrame(), DayEnd::WAIT_FRAME);

    driver->tap("DayEnd.animation.card.close_btn");
    driver->step();
    EXPECT_GT(cardFrame(), DayEnd::WAIT_FRAME);
    driver->step(30);
    finishSceneChange();
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
    EXPECT_EQ(daily().chapterDayCount(), 1);
}

TEST_F(DayEndTest, OnTheDeadlineDayTheWarningPlaysThenThePostponementAndOnlyThenTheCard) {
    // Today is the count plus one, so this makes it the last day of the limit. With a limit of 10,
    // a count of 9 is day 10.
    daily().setChapterDayCount(daily().time_limit() - 1);
    open();
    EXPECT_TRUE(ledger->child("limit_mc").visible());
    EXPECT_FALSE(ledger->child("animation.card").visible());
    driver->step(20);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ledger_deadline_warning"));
    ASSERT_GE(framesUntil([&] { return driver->isVisible("Postponement"); }), 0);
    // The offer comes up while the card is still hidden, which fixes the order: warning, offer,
    // card.
    EXPECT_FALSE(ledger->child("animation.card").visible());
    driver->step(10);
    EXPECT_FALSE(ledger->child("animation.card").visible()) << "the card waits for the offer";
    driver->tap("Postponement.first_dialog.close_btn");
    driver->step(2);
    EXPECT_TRUE(ledger->child("animation.card").visible());
}

TEST_F(DayEndTest, TheCardOnAnOrdinaryDay) {
    daily().extendZanDays(3);
    // Fills three rows for the picture: two ended days, the first with no sales at all, and today
    // with a gain of 25.
    playDays({{120, 0}, {40, 95}}, 5, 30);
    open();
    ASSERT_GE(framesUntil([&] { return cardFrame() == DayEnd::WAIT_FRAME; }), 0);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "ledger"));
}

}  // namespace
