/*
 * Walks the job offer, the sale flyer and the day-end question through their steps in the probe
 * scene, checking their state, texts and pictures and what they do to the clock and the money. A
 * test sets the hour first, since the job's setup works out its hours and pay from it, then shows
 * the popup and steps past its opening before tapping. That wait matters, as taps during an
 * opening or a slide are dropped. A popup can be set up again and shown once more after it has
 * closed.
 */
#include "ads/VideoRewardsPlus.h"
#include "appraisal/ResearchScene.h"
#include "media/SoundMaster.h"
#include "platform/device/Device.h"
#include "platform/text/TextField.h"
#include "shell/ShellTest.h"
#include "state/AlbeitData.h"
#include "state/MyUtil.h"
#include "state/OBJECT_ITEM.h"
#include "state/ObjectData.h"
#include "state/Pro.h"
#include "story/AlbeitCheck.h"
#include "story/Caution.h"
#include "story/DayEndCheck.h"
#include "story/Drawn.h"
#include "story/MyStorage.h"
#include "story/OrderList.h"
#include "story/SaleFlyer.h"
#include "story/Tutorial.h"
#include "support/ExpectedImage.h"
#include "town/MapScene.h"
#include "town/TitleScene.h"
#include "town/TownScene.h"

namespace {

using testing::HasSubstr;

/// The popups on the first day, in the probe scene, which ticks the one under test.
struct StoryPopupsTest : ShellTest {
    // Makes the popup in the caller's slot and lets the scene tick it, but does not show it; that
    // takes `callPop`. So a test can set a popup up and read its fields without playing it. The
    // callback keeps a bare pointer, so the slot has to hold the popup for as long as frames are
    // stepped.
    template <class Popup>
    Popup& open(std::shared_ptr<Popup>& slot) {
        scene().ensurePop(slot);
        scene().eachFrame = [popup = slot.get()] { popup->play_loop(); };
        return *slot;
    }
    // Steps a frame after the tap, so that its effect can be checked on the next line.
    void tap(const std::string& path) {
        driver->tap(path);
        driver->step();
    }
    std::string message(const char* popup) {
        return dynamic_cast<rt::TextField&>(*driver->find(std::string(popup) + ".message_txt")).text();
    }
    std::shared_ptr<OBJECT_ITEM> bagItem(int objectIndex = 1) {
        auto item = std::make_shared<OBJECT_ITEM>(100, app().pro->objectDataTemplates[objectIndex]);
        daily().inventory->addData(item);
        return item;
    }
};

TEST_F(StoryPopupsTest, TheJobShortensItsHoursInHalvesToFitBefore21AndPaysForThem) {
    const AlbeitData& first = *AlbeitData::getChapterAlbeitData(1);
    const AlbeitData& last = *AlbeitData::getChapterAlbeitData(Pro::LAST_CHAPTER);
    // The cases below are worked out from these table values, so a change in the job data stops
    // the test here rather than in a confusing sum.
    ASSERT_EQ(first.workTime, 6);
    ASSERT_EQ(first.reward, 20);
    ASSERT_EQ(last.reward, 12310);
    // The hours are the whole halves left until 21:00, at most 6, and the pay is the reward's
    // share for them, cut down to tens. From 15:30 that is 5.5 hours and 12310 * 5.5 / 6 = 11284,
    // so 11280. From 15:10 the 5 hours 50 also give 5.5, and 20 * 5.5 / 6 = 18 pays 10.
    const struct {
        const AlbeitData& job;
        int hour, minute;
        double hours, pay;
        std::string time;
    } cases[] = {
        {first, 10, 0, 6, 20, "6時間"},          {last, 10, 0, 6, 12310, "6時間"},
        {last, 15, 30, 5.5, 11280, "5時間30分"}, {first, 15, 10, 5.5, 10, "5時間30分"},
        {first, 20, 30, 0.5, 0, "30分"},         {first, 20, 50, 0, 0, ""},
    };
    std::shared_ptr<AlbeitCheck> popup;
    for (const auto& [job, hour, minute, hours, pay, timeText] : cases) {
        SCOPED_TRACE(std::to_string(hour) + ":" + std::to_string(minute));
        daily().setHour(hour);
        daily().setMinute(minute);
        open(popup).setup(job);
        EXPECT_EQ(popup->workTime, hours);
        EXPECT_EQ(popup->reward, pay);
        // It is the pay that decides, not the hours: at 20:30 half an hour is left, but its share
        // of 20 is under 2 and is cut to 0, so the job counts as too late.
        EXPECT_EQ(popup->isNotEnoughTime(), pay <= 0);
        EXPECT_EQ(popup->child<rt::TextField>("dialog.time_txt").text(), timeText);
        EXPECT_EQ(popup->child<rt::TextField>("dialog.money_txt").text(), MyUtil::numberFormat(pay));
    }
    // Only the digits are coloured, not the units.
    EXPECT_EQ(AlbeitCheck::workTimeHtml(5.5), "<font color='#8C2216'>5</font>時間<font color='#8C2216'>30</font>分");
}

TEST_F(StoryPopupsTest, TheJobStopsTheClockWhileOfferedThenPaysAsTheDaysSalesRollsTheHoursAndSaves) {
    manager().flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    daily().setTotalSales(10);
    std::shared_ptr<AlbeitCheck> popup;
    open(popup).setup(*AlbeitData::getChapterAlbeitData(1));
    scene().callPop(*popup);
    EXPECT_EQ(popup->step, AlbeitCheck::OFFER_LINE);
    // Would move the clock from 10:00 to 10:30 if the open popup did not hold it.
    daily().advanceTime(30);
    EXPECT_EQ(daily().hour() * 60 + daily().minute(), 600) << "the clock stands still";
    driver->step(40);
    tap("AlbeitCheck.textlayer.npcTextDialog");
    EXPECT_EQ(popup->step, AlbeitCheck::OFFER);
    // Seven frames into the offer it is still sliding in. The same tap is repeated twenty frames
    // later and is then taken.
    driver->step(7);
    tap("AlbeitCheck.dialog.done_btn");
    EXPECT_EQ(popup->step, AlbeitCheck::OFFER) << "a tap while the offer slides in is dropped";
    driver->step(20);
    const double money = daily().money();
    tap("AlbeitCheck.dialog.done_btn");
    ASSERT_EQ(popup->step, AlbeitCheck::WORKING);
    // The pay, the sales and the clock all change the moment the job is accepted, not when the
    // work has played out: 10 + 20 = 30 in sales, and 10:00 plus 6 hours is 16:00.
    EXPECT_EQ(daily().money(), money + 20);
    EXPECT_EQ(daily().totalSales(), 30) << "the pay counts as the day's sales";
    EXPECT_EQ(daily().hour(), 16);
    driver->step(100);
    const std::string rolling = dynamic_cast<rt::TextField&>(*driver->find("AlbeitCheck.clock_mc.clock_txt")).text();
    // Comparing the texts works because both have two-digit hours and minutes, so their order as
    // text is their order in time.
    EXPECT_GT(rolling, "12:00") << "the popup's clock rolls through the hours";
    EXPECT_LT(rolling, "14:00");

    // Starts again while the work is still playing, so the hour and money found afterwards must
    // have been saved on acceptance.
    launchToTitle();
    daily().startDaily(DailyData::START_CONTINUE);
    EXPECT_EQ(daily().hour(), 16);
    EXPECT_EQ(daily().money(), money + 20);
}

TEST_F(StoryPopupsTest, TheJobPlaysToTheThanksAndTheRewardAndTooLateTheJobGiverRefuses) {
    std::shared_ptr<AlbeitCheck> popup;
    open(popup).setup(*AlbeitData::getChapterAlbeitData(1));
    scene().callPop(*popup);
    driver->step(40);
    tap("AlbeitCheck.textlayer.npcTextDialog");
    driver->step(20);
    tap("AlbeitCheck.dialog.done_btn");
    ASSERT_GE(framesUntil([&] { return popup->step == AlbeitCheck::THANKS_LINE; }), 0);
    driver->step(40);
    tap("AlbeitCheck.textlayer.npcTextDialog");
    EXPECT_EQ(popup->step, AlbeitCheck::REWARD);
    driver->step(12);
    tap("AlbeitCheck.reward_dialog.ok_btn");
    EXPECT_FALSE(popup->isStart);
    // Closing the popup has to let the day's clock run again.
    EXPECT_FALSE(daily().TIME_PAUSE);

    // Half an hour is left, but the pay for it comes to 0, so the job giver opens with the refusal
    // instead of the offer.
    daily().setHour(20);
    daily().setMinute(30);
    const double money = daily().money();
    popup->setup(*AlbeitData::getChapterAlbeitData(1));
    scene().callPop(*popup);
    EXPECT_EQ(popup->step, AlbeitCheck::REFUSAL_LINE);
    driver->step(60);
    EXPECT_EQ(dynamic_cast<rt::TextField&>(*driver->find("AlbeitCheck.textlayer.npcTextDialog.npc_txt")).text(),
              "今日はもう遅い、また明日来るんだな");
    tap("AlbeitCheck.textlayer.npcTextDialog");
    // One tap on the refusal closes the popup. Neither the money nor the clock may have moved, as
    // no work was done.
    EXPECT_FALSE(popup->isStart);
    EXPECT_EQ(daily().money(), money);
    EXPECT_EQ(daily().hour() * 60 + daily().minute(), 20 * 60 + 30);
}

TEST_F(StoryPopupsTest, TheFlyerShowsTheDistrictAndItsOwnDiscountAndWaitsForOk) {
    // `per` is the part of the price still paid, so 0.8 is 20 off. Discounts outside the printed
    // labels take the one at the end: 0.95, only 5 off, shows 10per, and 0.2, which is 80 off,
    // shows 50per.
    for (const auto& [per, label] :
         {std::pair(0.8, "20per"), std::pair(0.7, "30per"), std::pair(0.95, "10per"), std::pair(0.2, "50per")}) {
        EXPECT_EQ(SaleFlyer::perLabel(per), label) << per;
    }
    std::shared_ptr<SaleFlyer> flyer;
    open(flyer).setup(3, 0.8);
    rt::MovieClip& dialog = flyer->child("dialog");
    EXPECT_EQ(flyer->child<rt::TextField>("dialog.flyer.name_txt").text(), Pro::AREA_NAME[3] + "の全店舗");
    // The icon's frames are numbered like the districts, so district 3 stands on frame 3.
    EXPECT_EQ(flyer->child("dialog.flyer.area_icon.icon_mc").currentFrame(), 3);
    EXPECT_EQ(flyer->child("dialog.flyer.perMC").currentLabel(), "20per");
    scene().callPop(*flyer);
    driver->step(5);
    EXPECT_FALSE(driver->isVisible("SaleFlyer.dialog.ok_btn")) << "no OK before the flyer has landed";
    ASSERT_GE(framesUntil([&] { return dialog.currentFrame() == SaleFlyer::WAIT_FRAME; }), 0);
    // Three more steps without a tap must leave the flyer where it is; only OK sends it on.
    driver->step(3);
    EXPECT_EQ(dialog.currentFrame(), SaleFlyer::WAIT_FRAME);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "sale_flyer"));
    tap("SaleFlyer.dialog.ok_btn");
    // The tap does not close the flyer at once. Its timeline plays on from the waiting frame, and
    // `isStart` drops only some frames later.
    EXPECT_GT(dialog.currentFrame(), SaleFlyer::WAIT_FRAME);
    ASSERT_GE(framesUntil([&] { return !flyer->isStart; }), 0);
    EXPECT_TRUE(flyer->isEnd);
}

TEST_F(StoryPopupsTest, TheDayEndQuestionLooksAsItShould) {
    std::shared_ptr<DayEndCheck> popup;
    scene().callPop(open(popup));
    // Twelve frames are enough for the opening to end, so the picture shows the question at rest.
    driver->step(12);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "day_end_check"));
}

TEST_F(StoryPopupsTest, TheJobOfferTheWorkAndTheRefusalLookAsTheyShould) {
    manager().flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    // At 15:30 the job is shortened, so the pictured offer has the longer time text, 5時間30分, and
    // the five-digit pay of 11280.
    daily().setHour(15);
    daily().setMinute(30);
    std::shared_ptr<AlbeitCheck> popup;
    open(popup).setup(*AlbeitData::getChapterAlbeitData(Pro::LAST_CHAPTER));
    scene().callPop(*popup);
    driver->step(40);
    tap("AlbeitCheck.textlayer.npcTextDialog");
    driver->step(20);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "job_offer"));
    tap("AlbeitCheck.dialog.done_btn");
    driver->step(100);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "job_working"));
    ASSERT_GE(framesUntil([&] { return popup->step == AlbeitCheck::THANKS_LINE; }), 0);
    driver->step(40);
    tap("AlbeitCheck.textlayer.npcTextDialog");
    driver->step(12);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "job_reward"));
    tap("AlbeitCheck.reward_dialog.ok_btn");

    // Set back to late in the day, because the accepted job has moved the clock. The same popup is
    // then set up again for the refusal.
    daily().setHour(20);
    daily().setMinute(30);
    popup->setup(*AlbeitData::getChapterAlbeitData(1));
    scene().callPop(*popup);
    driver->step(60);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "job_refusal"));
}

TEST_F(StoryPopupsTest, TheJobsHoursStandClearOfTheTitleAndItsWorkerCarriesOnUntilTheBarIsFull) {
    manager().flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
    // From 9:00 the full 6 hours fit, so the offer shows the unshortened time that is measured
    // below.
    daily().setHour(9);
    daily().setMinute(0);
    std::shared_ptr<AlbeitCheck> popup;
    open(popup).setup(*AlbeitData::getChapterAlbeitData(1));
    scene().callPop(*popup);
    driver->step(40);
    tap("AlbeitCheck.textlayer.npcTextDialog");
    driver->step(20);
    ASSERT_EQ(popup->step, AlbeitCheck::OFFER);
    ASSERT_EQ(dynamic_cast<rt::TextField&>(*driver->find("AlbeitCheck.dialog.time_txt")).text(), "6時間");
    const rt::Rectangle dialog = driver->find("AlbeitCheck.dialog")->globalBounds();
    const rt::BitmapData& screen = driver->screenshot();
    // Finds the title bar by its brown, with 4 levels of play in each colour channel, in the top
    // 120 pixels of the dialog. The hours are then found by their red, away from the dialog's left
    // 200 pixels.
    const auto bar = drawn::inkBox(screen, {dialog.x, dialog.y, dialog.width, 120}, [](drawn::Rgb pixel) {
        return std::abs(pixel.r - 0x4A) <= 4 && std::abs(pixel.g - 0x2F) <= 4 && std::abs(pixel.b - 0x1D) <= 4;
    });
    const auto hours = drawn::inkBox(screen, {dialog.x + 200, dialog.y, dialog.width - 200, 160},
                                     [](drawn::Rgb pixel) { return pixel.r > 110 && pixel.g < 70 && pixel.b < 60; });
    ASSERT_TRUE(bar && hours);
    EXPECT_GE(hours->y - (bar->y + bar->height), 6) << "6時間 under the title bar";

    tap("AlbeitCheck.dialog.done_btn");
    auto& working = popup->child("working");
    const rt::DisplayObject& worker = *driver->find("AlbeitCheck.working.sigoto.carrier");
    // The bar's filling is watched from frame 33 of the work, so the worker's places are gathered
    // from there on.
    ASSERT_GE(framesUntil([&] { return working.currentFrame() >= 33; }), 0);
    // Over every second of the bar's filling, the worker goes some way.
    std::vector<double> places;
    while (working.currentFrame() < working.totalFrames() && popup->step == AlbeitCheck::WORKING) {
        places.push_back(worker.globalBounds().x);
        driver->step();
    }
    // With too few places the loop below would check hardly anything, or nothing, and still pass.
    ASSERT_GT(places.size(), 150U);
    // The window of 24 frames, one second, moves on a frame at a time, so a pause is caught
    // wherever it begins. 151 places, for instance, give 128 windows, and in each the worker's x
    // must range over more than 60 pixels.
    for (std::size_t start = 0; start + 24 <= places.size(); ++start) {
        const auto [least, most] = std::minmax_element(places.begin() + start, places.begin() + start + 24);
        ASSERT_GT(*most - *least, 60) << "still from frame " << start;
    }
}

TEST_F(StoryPopupsTest, TheDayEndQuestionTellsWhichWayThePlayerChose) {
    std::shared_ptr<DayEndCheck> popup;
    for (const auto& [button, flag] : {std::pair("done_btn", 1), std::pair("cancel_btn", 0)}) {
        scene().callPop(open(popup));
        // This tap comes before the opening has ended and must change nothing; the same tap after
        // twelve more frames is the one that answers.
        tap(std::string("DayEndCheck.dialog._in.") + button);
        EXPECT_TRUE(popup->isStart) << "a tap during the opening is dropped";
        driver->step(12);
        tap(std::string("DayEndCheck.dialog._in.") + button);
        // Resets `isEnd` while reading it. The popup is used again for the second button, and a
        // flag left over from the first would make that check pass by itself.
        EXPECT_TRUE(std::exchange(popup->isEnd, false));
        EXPECT_EQ(popup->toAppraiseSceneFlg, flag);
    }
}

}  // namespace
