#include <map>
#include <set>

#include "ads/VideoRewardsPlus.h"
#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/video/VideoEvent.h"
#include "shell/ShellTest.h"
#include "state/MyFlags.h"
#include "support/FakeVideos.h"
#include "support/SavedFile.h"

namespace {

using Notice = rt::FakeVideoNetworks::Notice;
using testing::ElementsAre;
using testing::IsEmpty;

struct VideoMediationTest : ShellTest {
    VideoMediationTest() : fakes(useFakeVideos(*runtime)) {}
    VideoRewardsPlus& videos() { return *app().videoRewards; }
    /// Shares of maio, nend and AdMob for rewarded videos; each network set up with a key.
    void shares(const std::string& maio, const std::string& nend, const std::string& admob,
                const std::string& chd = "0") {
        videos().createMaio("m-key", "m-zone", maio, "", "", "", chd);
        videos().createNend("n-key", "n-zone", nend, "", "", "", chd);
        videos().createAdmob("a-key", "a-zone", admob, "", "", "", chd);
        driver->step();
    }
    /// Plays a rewarded video and runs until it closes; the result the callback got, or -1 when it was never called.
    int playRewarded() {
        int viewed = -1;
        if (!videos().playAd([&viewed](bool ok) { viewed = ok; })) return -2;
        for (int frame = 0; frame < 200 && videos().isVideoPlaying(); ++frame) driver->step();
        return viewed;
    }

    rt::FakeVideoNetworks& fakes;
};

TEST_F(VideoMediationTest, BeforeTheSettingsNoVideoIsAvailableAndEveryPlayIsRefused) {
    bool called = false;
    EXPECT_FALSE(videos().isAdAvailable());
    EXPECT_FALSE(videos().isAdAvailable_Inter());
    EXPECT_FALSE(videos().playAd([&](bool) { called = true; }));
    EXPECT_FALSE(videos().playAd_Inter([&](bool) { called = true; }));
    driver->step(10);
    EXPECT_FALSE(called);
}

TEST_F(VideoMediationTest, EachFillingOfTheBagPutsEachNetworkFirstByItsShare) {
    shares("50", "30", "20");
    for (int filling = 0; filling < 3; ++filling) {
        std::map<int, int> first;
        for (int draw = 0; draw < 20; ++draw) {
            const std::vector<int> order = videos().randGet(VideoRewardsPlus::KIND_REWARD);
            ASSERT_EQ(order.size(), 3U);
            ++first[order[0]];
            // The two others by share, larger first.
            const std::map<int, std::vector<int>> expected{{1, {1, 2, 3}}, {2, {2, 1, 3}}, {3, {3, 1, 2}}};
            EXPECT_EQ(order, expected.at(order[0]));
        }
        EXPECT_THAT(first, ElementsAre(std::pair(1, 10), std::pair(2, 6), std::pair(3, 4)));
        EXPECT_THAT(videos().bag(VideoRewardsPlus::KIND_REWARD), IsEmpty());
    }
}

TEST_F(VideoMediationTest, ShareRulesDecideWhichNetworksAnOrderHolds) {
    const struct {
        const char *maio, *nend, *admob;
        std::set<std::vector<int>> orders;
    } cases[] = {
        {"3", "0", "-1", {{2}}},
        {"0", "0", "0", {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}},
        {"100", "0", "0", {{1, 2, 3}, {1, 3, 2}}},
        {"", "abc", "4", {{1, 2}, {2, 1}}},
    };
    for (const auto& [maio, nend, admob, orders] : cases) {
        SCOPED_TRACE(std::string(maio) + "/" + nend + "/" + admob);
        launchToTitle();
        useFakeVideos(*runtime);
        shares(maio, nend, admob);
        std::set<std::vector<int>> seen;
        for (int draw = 0; draw < 200; ++draw) seen.insert(videos().randGet(VideoRewardsPlus::KIND_REWARD));
        EXPECT_EQ(seen, orders);
    }
}

TEST_F(VideoMediationTest, ANetworkLeftOutOfTheOrderCanBeAvailableButNeverPlays) {
    videos().createMaio("m-key", "m-zone", "3", "", "", "", "0");
    videos().createNend("n-key", "n-zone", "0", "", "", "", "0");
    fakes.nendVideos[0]->loadFails = true;
    driver->step();
    EXPECT_TRUE(videos().isAdAvailable());
    EXPECT_EQ(playRewarded(), -2);
}

TEST_F(VideoMediationTest, APlayWhileOnePlaysIsRefusedAndLeavesTheBag) {
    shares("50", "30", "20");
    ASSERT_TRUE(videos().playAd([](bool) {}));
    const std::size_t left = videos().bag(VideoRewardsPlus::KIND_REWARD).size();
    EXPECT_FALSE(videos().playAd([](bool) {}));
    EXPECT_EQ(videos().bag(VideoRewardsPlus::KIND_REWARD).size(), left);
}

TEST_F(VideoMediationTest, MaioCountsAClickAsViewedUnlessASkippedFinishFollows) {
    videos().createMaio("m-key", "m-zone", "100", "", "", "", "0");
    const struct {
        rt::FakeVideoNetworks::Notices notices;
        int viewed;
    } cases[] = {
        {{{rt::VideoEvent::CLICKED, 10}, {rt::VideoEvent::FINISHED, 20, true}, {rt::VideoEvent::CLOSED, 30}}, 0},
        {{{rt::VideoEvent::FINISHED, 20, true}, {rt::VideoEvent::CLICKED, 25}, {rt::VideoEvent::CLOSED, 30}}, 1},
        {{{rt::VideoEvent::FINISHED, 20}, {rt::VideoEvent::CLOSED, 30}}, 1},
        {{{rt::VideoEvent::FAILED, 20}, {rt::VideoEvent::CLOSED, 30}}, 0},
    };
    for (const auto& [notices, viewed] : cases) {
        fakes.fakeMaio().notices = notices;
        EXPECT_EQ(playRewarded(), viewed);
        EXPECT_EQ(app().chudanFlg, 0) << "the app is back";
    }
}

TEST_F(VideoMediationTest, EveryAdMobRequestCarriesTheChildDirectedTag) {
    videos().createAdmob("a-key", "a-zone", "100", "a-key-i", "a-zone-i", "100", "1");
    driver->step();
    EXPECT_EQ(playRewarded(), 1);
    ASSERT_TRUE(videos().playAd_Inter([](bool) {}));
    for (int frame = 0; frame < 200 && videos().isVideoPlaying(); ++frame) driver->step();
    auto& rewarded = *fakes.fakeAdMob().rewarded;
    ASSERT_EQ(rewarded.requests.size(), 2U) << "the first load and the one after the close";
    for (const auto& [unit, request] : rewarded.requests) {
        EXPECT_EQ(unit, "a-zone");
        EXPECT_EQ(request.childDirected, true);
    }
    ASSERT_EQ(fakes.fakeAdMob().interstitial->requests.size(), 2U);
    for (const auto& request : fakes.fakeAdMob().interstitial->requests) EXPECT_EQ(request.childDirected, true);
}

TEST_F(VideoMediationTest, SharesAndTheChildDirectedTagAreReadAsTheGameReadsWholeNumbers) {
    const struct {
        const char* text;
        int share;
        bool childDirected;
    } cases[] = {
        {"30", 30, true},  {"30.5", 30, true}, {"+1", 1, true},   {"1.0", 1, true},
        {" 2 ", 2, true},  {"0.5", 0, false},  {"0", 0, false},   {"", 0, false},
        {"abc", 0, false}, {"-3", -3, false},  {"1e1", 10, true}, {"+-1", 0, false},
    };
    for (const auto& [text, share, childDirected] : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        VideoRewardsPlus settings(*app().adManager, app());
        settings.createMaio("m-key", "m-zone", text, "", "", "", text);
        settings.createAdmob("a-key", "a-zone", text, "", "", "", text);
        EXPECT_EQ(settings.priority_maio_per, share);
        EXPECT_EQ(settings.priority_admob_per, share);
        ASSERT_FALSE(fakes.fakeAdMob().rewarded->requests.empty());
        EXPECT_EQ(fakes.fakeAdMob().rewarded->requests.back().second.childDirected, childDirected);
    }
}

TEST_F(VideoMediationTest, TheInterstitialCallbackAlwaysGetsFalse) {
    videos().createNend("", "", "", "n-key-i", "n-zone-i", "100", "0");
    driver->step();
    int viewed = -1;
    ASSERT_TRUE(videos().playAd_Inter([&](bool ok) { viewed = ok; }));
    driver->step(40);
    EXPECT_EQ(viewed, 0) << "watched to the end all the same";
}

TEST_F(VideoMediationTest, AFailedLoadIsAskedAgainAtALaterOpenerOnceItsWaitHasPassed) {
    videos().createNend("n-key", "n-zone", "100", "", "", "", "0");
    auto& nend = *fakes.nendVideos[0];
    nend.loadFails = true;
    driver->step();
    nend.loadFails = false;
    EXPECT_FALSE(videos().isAdAvailable());
    EXPECT_EQ(nend.loads, 1) << "not yet";
    time.advance(VideoRewardsPlus::RELOAD_WAIT_MS);
    EXPECT_FALSE(videos().isAdAvailable());
    EXPECT_EQ(nend.loads, 2);
    driver->step(2);
    EXPECT_TRUE(videos().isAdAvailable());
}

TEST_F(VideoMediationTest, ARewardedAdMobVideoLeftAfterItsRewardResumesOnAndroidOnlyAtTheNextActivation) {
    settings.device = "android";
    launchToTitle();
    rt::FakeVideoNetworks& android = useFakeVideos(*runtime);
    runtime->assets().defineClip("Empty", "{}");
    scenes().registScence(A);
    daily().startDaily(DailyData::START_CHAPTER);
    go(A);
    videos().createAdmob("a-key", "a-zone", "100", "", "", "", "0");
    driver->step();
    android.fakeAdMob().rewarded->notices = {
        {rt::VideoEvent::REWARD, 100}, {rt::VideoEvent::LEFT_APPLICATION, 200}, {rt::VideoEvent::CLOSED, 300}};
    const int gems = manager().gem();
    ASSERT_TRUE(videos().playAd([this](bool ok) { manager().onCompletedVideoReward(ok); }));
    EXPECT_EQ(app().chudanFlg, 1);
    driver->step(12);
    EXPECT_FALSE(videos().isVideoPlaying());
    EXPECT_EQ(manager().gem(), gems + 10);
    EXPECT_EQ(SavedFile(settings.dataDir).number("flags_tavrin", "gem"), gems + 10) << "saved while still away";
    EXPECT_EQ(app().chudanFlg, 1) << "the app stays away until it is activated";

    time.advance(1000 * 1000);  // longer than the long-absence test
    runtime->device().dispatchEvent(rt::Event(rt::Event::ACTIVATE));
    driver->step();
    EXPECT_EQ(app().chudanFlg, 0);
    EXPECT_EQ(scenes().targetClass(), A) << "after a video no long-absence return to the title";
}

}  // namespace
