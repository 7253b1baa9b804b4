/*
 * Plays two ad popups in a headless game: DougaPop, with tabbed windows for the uses of gems, and
 * DougaNotifyPop, which tells how a video ended. A test puts gems, ad status or a scripted video
 * network in place, opens a popup through the scene's popup manager, taps parts by their display
 * path and steps frames. The popups show what StatusManager holds and a watched video adds its
 * reward there, so the checks go by texts, visibility, gem count and pixels.
 */
#include "ads/DougaNotifyPop.h"
#include "ads/DougaPop.h"
#include "ads/VideoRewardsPlus.h"
#include "platform/text/TextField.h"
#include "platform/video/VideoEvent.h"
#include "shell/ShellTest.h"
#include "state/GameEvent.h"
#include "support/ExpectedImage.h"
#include "support/FakeVideos.h"

namespace {

/// The gem popup's opening and closing, 0.6 s each.
constexpr int FADE_FRAMES = 16;

// The accessors look a popup up by name at each call and use the result unchecked, so the popup
// has to be built before they are called. A part of another type makes the reference dynamic_cast
// throw std::bad_cast, which fails the test.
struct VideoPopupsTest : ShellTest {
    VideoPopupsTest() : fakes(useFakeVideos(*runtime)) {}
    DougaPop& gems() { return dynamic_cast<DougaPop&>(*driver->find("DougaPop")); }
    DougaNotifyPop& notice() { return dynamic_cast<DougaNotifyPop&>(*driver->find("DougaNotifyPop")); }
    std::string text(const std::string& path) {
        return dynamic_cast<rt::TextField&>(*driver->find("DougaPop.dialog." + path)).text();
    }
    // At 24 frames a second the 0.6 s opening lasts 14.4 frames, so after 16 frames the popup is
    // fully open.
    void openGems() {
        scene().pm->callDougaPop();
        driver->step(FADE_FRAMES);
    }
    void tap(const std::string& path) {
        driver->tap(path);
        driver->step();
    }
    // Writing the flag tells nobody, so the event follows it; in this order a listener that reads
    // the flag gets the new value.
    void available(bool yes) {
        manager().cm_statusFlg = yes ? StatusManager::AD_STATUS_AVAILABLE : StatusManager::AD_STATUS_COOLING;
        manager().dispatchEvent(GameEvent(GameEvent::UPDATE_CM_STATUS));
    }

    rt::FakeVideoNetworks& fakes;
};

TEST_F(VideoPopupsTest, TheGemPopupShowsEachUseInItsOwnWindowAndKeepsTheLastOneShown) {
    manager().setGem(27);
    available(true);
    openGems();
    EXPECT_EQ(text("stock_txt"), "所持している宝石：27個");
    EXPECT_EQ(text("reward_txt"), "動画を見ると、宝石が10個もらえます");
    const char* costs[] = {"×1", "×10", "×10", "×7"};
    for (int tab = 1; tab <= DougaPop::TABS; ++tab) {
        SCOPED_TRACE(tab);
        tap("DougaPop.dialog.tab" + std::to_string(tab));
        driver->step(8);
        EXPECT_EQ(gems().view_window, tab);
        EXPECT_EQ(text("window" + std::to_string(tab) + ".cost_txt"), costs[tab - 1]);
        EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "gem_popup_" + std::to_string(tab)));
    }
    tap("DougaPop.dialog.tab4");
    EXPECT_EQ(gems().view_window, 4) << "the tab shown changes nothing";
    tap("DougaPop.dialog.close_btn");
    driver->step(FADE_FRAMES);
    EXPECT_FALSE(gems().isStart);
    openGems();
    EXPECT_EQ(gems().view_window, 4);
    EXPECT_TRUE(driver->isVisible("DougaPop.dialog.window4"));
    EXPECT_FALSE(driver->isVisible("DougaPop.dialog.window1"));
}

TEST_F(VideoPopupsTest, TheDayLimitsStopAt99) {
    daily().extendZanDays(200);
    openGems();
    EXPECT_EQ(text("window2.limit_mc1.zan_txt"), "99");
    EXPECT_EQ(text("window2.limit_mc2.zan_txt"), "99");
}

TEST_F(VideoPopupsTest, DuringTheCoolDownTheWaitShowsInPlaceOfTheWatchButton) {
    available(false);
    openGems();
    EXPECT_FALSE(driver->isVisible("DougaPop.dialog.view_btn"));
    EXPECT_EQ(text("cool_mc.time_txt"), "つぎの動画まで 00:00:00") << "before the first check";
    manager().onCompletedVideoReward(true);
    driver->step(30);
    // The pattern takes 04 or 05 minutes with any seconds, so a five-minute wait passes whether it
    // reads 00:05:00 or 00:04:58.
    EXPECT_THAT(text("cool_mc.time_txt"), testing::MatchesRegex("つぎの動画まで 00:0[45]:[0-9]{2}"));
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "gem_popup_cooling"));
    tap("DougaPop.dialog.cool_mc");
    EXPECT_FALSE(driver->isVisible("DougaNotifyPop"));
}

TEST_F(VideoPopupsTest, AWatchedVideoShowsTheRewardAndTheGemPopupBelowShowsTheGemsAndTheWait) {
    createNendOnly(*app().videoRewards, fakes);
    available(true);
    manager().setGem(5);
    openGems();
    tap("DougaPop.dialog.view_btn");
    ASSERT_TRUE(notice().isStart);
    EXPECT_TRUE(app().videoRewards->isVideoPlaying());
    EXPECT_EQ(app().chudanFlg, 1) << "the video suspends the app";
    // Thirty frames, 1.25 s, take the scripted video to its end: 5 gems and the reward of 10 make
    // 15.
    driver->step(30);
    EXPECT_EQ(manager().gem(), 15);
    EXPECT_TRUE(driver->isVisible("DougaNotifyPop.complete_dialog"));
    EXPECT_EQ(dynamic_cast<rt::TextField&>(*driver->find("DougaNotifyPop.complete_dialog.reward_txt")).text(),
              "動画を見てくれたお礼に\n宝石を10個さしあげます");
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "video_reward"));
    tap("DougaNotifyPop.complete_dialog.close_btn");
    EXPECT_FALSE(notice().isStart);
    driver->step();
    EXPECT_EQ(text("stock_txt"), "所持している宝石：15個");
    EXPECT_FALSE(driver->isVisible("DougaPop.dialog.view_btn"));
    EXPECT_TRUE(driver->isVisible("DougaPop.dialog.cool_mc"));
}

TEST_F(VideoPopupsTest, AVideoNotWatchedClosesTheNoticeAtOnceAndALaterOneWithoutAVideoTellsSo) {
    // Shown and then closed with no notice of a completed view between, so no reward is due. The
    // 20 frames below last about 833 ms, past the closing at 500.
    const rt::FakeVideoNetworks::Notices skipped{{rt::VideoEvent::SHOWN, 1}, {rt::VideoEvent::CLOSED, 500}};
    createNendOnly(*app().videoRewards, fakes, &skipped);
    driver->step();
    // This local hides the fixture's gems(), so the popup accessor cannot be called by its plain
    // name below.
    const int gems = manager().gem();
    scene().pm->playDouga();
    driver->step(20);
    EXPECT_FALSE(notice().isStart);
    EXPECT_EQ(manager().gem(), gems);
    EXPECT_EQ(manager().getCMLastViewTime(), 0) << "no cool-down";

    fakes.nendVideos[0]->ready = false;
    scene().pm->playDouga();
    driver->step(48);
    EXPECT_TRUE(driver->isVisible("DougaNotifyPop.failure_dialog"));
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "video_failure"));
    tap("DougaNotifyPop.failure_dialog.close_btn");
    EXPECT_FALSE(notice().isStart);
}

TEST_F(VideoPopupsTest, TheGemPopupAndTheVideoNoticeMadeReadyAheadOpenAsTheyWouldFromNothing) {
    // Steps of the making ahead: of the gem popup before its opening, then of the video notice while it shows. 0
    // leaves the popup unbuilt; the step that builds it counts as 1 where `built`, and each further one makes a text
    // at least; -1 runs it to its end.
    const struct {
        const char* name;
        int gemSteps;
        int noticeSteps;
        // Meant for step counts of 1 or more: makeAhead then runs until the popup exists, which a
        // count of 0 would not prevent.
        bool built = false;
        bool gemsChange = false;
    } cases[] = {
        {"opened from nothing", 0, 0},
        {"opened once built", 1, 1, true},
        {"opened while its texts are made", 3, 2, true},
        {"opened after", -1, -1},
        {"the gems changed after", -1, 0, false, true},
    };
    createNendOnly(*app().videoRewards, fakes);
    // Filled by the first case, which therefore has to stay the one that makes nothing ahead.
    std::vector<std::vector<std::uint32_t>> fromNothing;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Going to the other of the two scenes drops the popups of the previous case, so that each
        // case builds its own; the ASSERT below holds it to that.
        go(scenes().targetClass() == A ? B : A);
        available(true);
        manager().setGem(5);
        ASSERT_EQ(driver->find("DougaPop"), nullptr);
        // `step` returns true while work is left. With `built` set and 3 steps, it is called until
        // the popup is found, which counts as 1, and then twice more.
        const auto makeAhead = [&](int steps, const std::function<bool()>& step, const char* popup) {
            if (steps < 0) {
                while (step()) {
                }
                return;
            }
            while (c.built && !driver->find(popup)) step();
            for (int made = c.built ? 1 : 0; made < steps; ++made) step();
        };
        makeAhead(
            c.gemSteps, [&] { return scene().pm->getDougaReady(0); }, "DougaPop");
        EXPECT_EQ(driver->find("DougaPop") != nullptr, c.gemSteps != 0);
        if (c.gemsChange) manager().setGem(7);
        std::vector<std::vector<std::uint32_t>> shots;
        const auto shoot = [&] {
            const auto pixels = driver->screenshot().pixels();
            shots.emplace_back(pixels.begin(), pixels.end());
        };
        scene().pm->callDougaPop();
        // The shots fall 1, 2, 4 and 20 frames after the opening, so both the fade and the settled
        // popup are compared.
        for (const int frames : {1, 1, 2, FADE_FRAMES}) driver->step(frames), shoot();
        EXPECT_EQ(text("stock_txt"), c.gemsChange ? "所持している宝石：7個" : "所持している宝石：5個");

        EXPECT_EQ(driver->find("DougaNotifyPop"), nullptr);
        makeAhead(
            c.noticeSteps, [&] { return scene().pm->getVideoNoticeReady(0); }, "DougaNotifyPop");
        EXPECT_EQ(driver->find("DougaNotifyPop") != nullptr, c.noticeSteps != 0);
        tap("DougaPop.dialog.view_btn");
        ASSERT_TRUE(notice().isStart);
        driver->step(30);
        ASSERT_TRUE(driver->isVisible("DougaNotifyPop.complete_dialog"));
        shoot();
        tap("DougaNotifyPop.complete_dialog.close_btn");
        EXPECT_FALSE(notice().isStart);
        driver->step();
        shoot();

        if (fromNothing.empty()) fromNothing = shots;
        // Its texts say the gems of the opening, not those of the making ahead.
        if (c.gemsChange) continue;
        // Compared inside EXPECT_TRUE, so a mismatch prints the shot's number and not two whole
        // images.
        for (std::size_t shot = 0; shot < shots.size(); ++shot) EXPECT_TRUE(shots[shot] == fromNothing[shot]) << shot;
    }
}

}  // namespace
