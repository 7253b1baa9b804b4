/*
 * Checks the offer to buy one more day for ten gems: the figures it shows, the purchase, the
 * refusal when there are too few gems, and the video that earns more. The tests set the gems and
 * the limit directly on the manager and the daily data, open the popup and read its text fields
 * back. They also change gems or video status while the popup is open, because its texts and
 * buttons must follow without being opened again.
 */
#include "ads/VideoRewardsPlus.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/GameEvent.h"
#include "support/ExpectedImage.h"
#include "support/FakeVideos.h"

namespace {

// The helpers put "Postponement." before each path, so the tests name only what lies inside the
// popup. Another popup, such as the video's, is tapped through driver directly.
struct PostponementTest : ShellTest {
    void open() {
        scene().pm->callPostpone();
        // Gives the dialog time to come in before it is read or tapped.
        driver->step(12);
    }
    std::string text(const std::string& path) {
        // The cast is to a reference, so a path that leads to something other than a text field
        // throws and fails the test instead of giving an empty text.
        return dynamic_cast<rt::TextField&>(*driver->find("Postponement." + path)).text();
    }
    void tap(const std::string& path) {
        driver->tap("Postponement." + path);
        // One frame lets the effect of the tap show before the caller looks.
        driver->step();
    }
};

TEST_F(PostponementTest, TheOfferShowsTheLimitAndTheLimitAfterAndTheGemsBeforeAndAfterPaying) {
    // The cases give the extension as a distance from this limit. With 4 - limit days added the
    // offer must read 4 and 5 whatever the starting limit is.
    const int limit = daily().time_limit();
    // Both figures have a bound. The limit stops at 99, so 98 offers 99 and 99 offers 99 again.
    // The gems after paying are the stock less ten but not below zero: 25 leaves 15, 10 leaves 0
    // and 3 also shows 0.
    const struct {
        int extended, gems;
        std::string now, after, stock1, stock2;
    } cases[] = {
        {4 - limit, 25, "4", "5", "所持している宝石：25個", "延長したあとの宝石：15個"},
        {5 - limit, 10, "5", "6", "所持している宝石：10個", "延長したあとの宝石：0個"},
        {98 - limit, 3, "98", "99", "所持している宝石：3個", "延長したあとの宝石：0個"},
        {120, 3, "99", "99", "所持している宝石：3個", "延長したあとの宝石：0個"},
    };
    for (const auto& [extended, gems, now, after, stock1, stock2] : cases) {
        SCOPED_TRACE(now);
        // Starting the chapter again takes back the extension of the round before; otherwise the
        // rounds would add up.
        daily().startDaily(DailyData::START_CHAPTER);
        daily().extendZanDays(extended);
        manager().setGem(gems);
        open();
        EXPECT_EQ(text("first_dialog.limit_mc1.zan_txt"), now);
        EXPECT_EQ(text("first_dialog.limit_mc2.zan_txt"), after);
        EXPECT_EQ(text("comp_dialog.limit_mc.zan_txt"), after);
        EXPECT_EQ(text("first_dialog.stock_txt1"), stock1);
        EXPECT_EQ(text("first_dialog.stock_txt2"), stock2);
        tap("first_dialog.close_btn");
        EXPECT_FALSE(driver->isVisible("Postponement"));
    }
}

TEST_F(PostponementTest, BuyingADayShowsTheNewLimitSavesAtOnceAndTheNextOpeningOffersTheDayAfter) {
    manager().setGem(25);
    const int limit = daily().time_limit();
    open();
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "postponement_offer"));
    tap("first_dialog.do_btn");
    // The day and the gems change on the tap itself, before the closing dialog has played in: the
    // limit rises by one and 25 gems become 15.
    EXPECT_EQ(daily().time_limit(), limit + 1);
    EXPECT_EQ(manager().gem(), 15);
    EXPECT_FALSE(driver->isVisible("Postponement.first_dialog"));
    driver->step(15);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "postponement_done"));
    tap("comp_dialog.close_btn");
    EXPECT_FALSE(driver->isVisible("Postponement"));

    // The second opening must read the limit afresh, so both figures are one higher than in the
    // first.
    open();
    EXPECT_EQ(text("first_dialog.limit_mc1.zan_txt"), std::to_string(limit + 1));
    EXPECT_EQ(text("first_dialog.limit_mc2.zan_txt"), std::to_string(limit + 2));

    // Relaunched without a save of the scene's own: the bought day and the gems paid are kept.
    launchToTitle();
    daily().startDaily(DailyData::START_CONTINUE);
    EXPECT_EQ(daily().time_limit(), limit + 1);
    EXPECT_EQ(manager().gem(), 15);
}

TEST_F(PostponementTest, TooFewGemsOnlySoundCancelUntilAWatchedVideoBringsEnough) {
    // Nine gems are one short of the price, the nearest case that must be refused.
    manager().setGem(9);
    manager().cm_statusFlg = StatusManager::AD_STATUS_AVAILABLE;
    const int limit = daily().time_limit();
    open();
    tap("first_dialog.do_btn");
    // A refused tap changes neither limit nor gems and leaves the offer open, so the player can go
    // on to the video.
    EXPECT_EQ(daily().time_limit(), limit);
    EXPECT_EQ(manager().gem(), 9);
    EXPECT_TRUE(driver->isVisible("Postponement.first_dialog"));
    EXPECT_TRUE(driver->isVisible("Postponement.charge_mc.view_btn"));
    EXPECT_FALSE(driver->isVisible("Postponement.charge_mc.cool_mc"));

    // The fake network is put in while the offer is already open, before the view button is
    // tapped, so the tap plays the fake video.
    rt::FakeVideoNetworks& fakes = useFakeVideos(*runtime);
    createNendOnly(*app().videoRewards, fakes);
    driver->step();
    tap("charge_mc.view_btn");
    ASSERT_TRUE(driver->isVisible("DougaNotifyPop"));
    driver->step(30);  // the video plays to its end
    // The reward of ten is paid when the video ends, before its own dialog is closed: 9 + 10 = 19.
    // Buying the day afterwards brings the gems back to 9.
    EXPECT_EQ(manager().gem(), 19);
    driver->tap("DougaNotifyPop.complete_dialog.close_btn");
    driver->step(12);
    EXPECT_EQ(text("first_dialog.stock_txt1"), "所持している宝石：19個");
    EXPECT_EQ(text("first_dialog.stock_txt2"), "延長したあとの宝石：9個");
    tap("first_dialog.do_btn");
    EXPECT_EQ(daily().time_limit(), limit + 1);
    EXPECT_EQ(manager().gem(), 9);
}

TEST_F(PostponementTest, TheGemFiguresFollowTheGemsWhileTheOfferIsOpen) {
    // Each case crosses the price while the offer is open, once upwards from 5 to 15 and once
    // downwards from 12 to 3. Figures left from the opening would match neither.
    const struct {
        int opened, changed;
        std::string stock1, stock2;
    } cases[] = {
        {5, 15, "所持している宝石：15個", "延長したあとの宝石：5個"},
        {12, 3, "所持している宝石：3個", "延長したあとの宝石：0個"},
    };
    for (const auto& [opened, changed, stock1, stock2] : cases) {
        SCOPED_TRACE(opened);
        manager().setGem(opened);
        open();
        // The test sends no event of its own here; after one frame the texts must show the new
        // stock.
        manager().setGem(changed);
        driver->step();
        EXPECT_EQ(text("first_dialog.stock_txt1"), stock1);
        EXPECT_EQ(text("first_dialog.stock_txt2"), stock2);
        tap("first_dialog.close_btn");
    }
}

TEST_F(PostponementTest, WhileTheVideoCoolsDownThePanelShowsTheWaitAndThenOffersTheVideo) {
    manager().cm_statusFlg = StatusManager::AD_STATUS_COOLING;
    open();
    EXPECT_FALSE(driver->isVisible("Postponement.charge_mc.view_btn"));
    EXPECT_TRUE(driver->isVisible("Postponement.charge_mc.cool_mc"));
    // The remaining time depends on when the test runs, so only its form of three two-digit groups
    // is checked.
    EXPECT_THAT(text("charge_mc.cool_mc.time_txt"), testing::MatchesRegex("つぎの動画まで [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(text("charge_mc.reward_txt"), "動画を見ると、宝石が10個もらえます");
    manager().cm_statusFlg = StatusManager::AD_STATUS_AVAILABLE;
    // The status is changed first and announced second, so whoever answers the event already reads
    // the new value.
    manager().dispatchEvent(GameEvent(GameEvent::UPDATE_CM_STATUS));
    driver->step();
    EXPECT_TRUE(driver->isVisible("Postponement.charge_mc.view_btn"));
    EXPECT_FALSE(driver->isVisible("Postponement.charge_mc.cool_mc"));
}

}  // namespace
