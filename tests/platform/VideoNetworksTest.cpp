/*
 * Exercises the video advert networks twice: through a fake, which records calls and plays
 * scripted notices, and through the desktop networks, which show a clip with a close button.
 * NoticeLog turns the notices of both into lines of text, so a test compares order, zone and
 * outcome at once. Loads and plays advance with the driver's clock, in some tests with the frame
 * rate at 0, where the notices must still come. A video has to be loaded, or its network started,
 * before it can be shown.
 */
#include <gmock/gmock.h>

#include "platform/display/Stage.h"
#include "platform/video/DesktopVideoNetworks.h"
#include "platform/video/FakeVideoNetworks.h"
#include "platform/video/VideoEvent.h"
#include "support/Headless.h"

namespace rt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down the notices that reach it, as "type zone".
struct NoticeLog : EventDispatcher {
    // Subscribes to itself, for networks that send their notices to a listener they were given, as
    // maio does.
    explicit NoticeLog(std::vector<std::string>& written) : lines(written) {
        for (const char* type : {VideoEvent::FINISHED, VideoEvent::CLICKED, VideoEvent::CLOSED, VideoEvent::FAILED,
                                 VideoEvent::LOADED, VideoEvent::LOAD_FAILED, VideoEvent::SHOWN, VideoEvent::COMPLETED,
                                 VideoEvent::PLAY_FAILED, VideoEvent::ERROR, VideoEvent::OPENED,
                                 VideoEvent::VIDEO_STARTED, VideoEvent::REWARD, VideoEvent::LEFT_APPLICATION}) {
            addEventListener(type, {this, [this](VideoEvent& event) { write(event); }});
        }
    }
    // For objects that dispatch their own notices, such as the nend and AdMob videos. These do not
    // pass through the subscriptions made in the constructor, so nothing is written twice.
    void listenTo(EventDispatcher& target) {
        for (const char* type :
             {VideoEvent::CLOSED, VideoEvent::LOADED, VideoEvent::LOAD_FAILED, VideoEvent::SHOWN, VideoEvent::COMPLETED,
              VideoEvent::ERROR, VideoEvent::OPENED, VideoEvent::VIDEO_STARTED, VideoEvent::REWARD}) {
            target.addEventListener(type, {this, [this](VideoEvent& event) { write(event); }});
        }
    }
    void write(const VideoEvent& event) {
        std::string line = event.type();
        // The zone is left out when empty, so a load reads "videoLoaded" while the close of a nend
        // video reads "videoClosed zr".
        if (!event.zone.empty()) line += " " + event.zone;
        if (event.type() == VideoEvent::FINISHED) line += event.skipped ? " skipped" : " watched";
        lines.push_back(line);
    }
    std::vector<std::string>& lines;
};

struct FakeVideoTest : testing::Test, Headless {
    FakeVideoTest() {
        auto own = std::make_unique<FakeVideoNetworks>();
        // The pointer is taken before the move; from then on the runtime owns the networks and
        // fake merely looks at them.
        fake = own.get();
        runtime->setVideoNetworks(std::move(own));
    }
    FakeVideoNetworks* fake;
    std::vector<std::string> heard;
};

TEST_F(FakeVideoTest, MaioPlaysItsNoticesToTheListenerOfThePlayEvenWhileSuspended) {
    Maio& maio = runtime->video().maio();
    EXPECT_FALSE(maio.canShow("z1")) << "not started";
    maio.start("key-1");
    EXPECT_TRUE(maio.canShow("z1"));
    // An entry of false refuses its zone although the network has been started.
    fake->fakeMaio().ready = {{"z1", true}, {"z2", false}};
    EXPECT_FALSE(maio.canShow("z2"));

    auto first = std::make_shared<NoticeLog>(heard);
    maio.setListener(first.get());
    runtime->stage().frameRate = 0;
    maio.show("z1");
    // The listener is bound when show is called: second is set while the play runs and must not
    // inherit its notices, and first is gone before time moves on.
    auto second = std::make_shared<NoticeLog>(heard);
    maio.setListener(second.get());
    first.reset();
    driver->advance(2000);
    EXPECT_THAT(heard, IsEmpty()) << "the listener of that play has gone";

    // The numbers are milliseconds after show, so advance(30) just reaches the last. The true
    // marks the clip as skipped.
    fake->fakeMaio().notices = {{VideoEvent::CLICKED, 10}, {VideoEvent::FINISHED, 20, true}, {VideoEvent::CLOSED, 30}};
    maio.show("z1");
    driver->advance(30);
    EXPECT_THAT(heard, ElementsAre("videoClicked z1", "videoFinished z1 skipped", "videoClosed z1"));
    EXPECT_THAT(fake->calls, ElementsAre("maio.start key-1", "maio.show z1", "maio.show z1"));
}

TEST_F(FakeVideoTest, NendObjectsLoadAndPlayTheirNoticesInOrder) {
    fake->nendCreateThrows = true;
    EXPECT_THROW(runtime->video().createNendVideo("z", "k", false), std::runtime_error);
    fake->nendCreateThrows = false;
    const auto rewarded = runtime->video().createNendVideo("zr", "kr", false);
    const auto inter = runtime->video().createNendVideo("zi", "ki", true);
    NoticeLog log(heard);
    log.listenTo(*rewarded);
    rewarded->load();
    // The creation that threw left no entry, so index 1 is the interstitial, the second object
    // made.
    fake->nendVideos[1]->loadFails = true;
    inter->load();
    EXPECT_FALSE(rewarded->isReady());
    driver->advance(1);
    EXPECT_TRUE(rewarded->isReady());
    EXPECT_FALSE(inter->isReady());
    rewarded->show();
    // A load is good for one show: the video stops being ready at once, not when it closes.
    EXPECT_FALSE(rewarded->isReady());
    driver->advance(1001);
    EXPECT_THAT(heard, ElementsAre("videoLoaded", "videoShown zr", "videoCompleted zr", "videoClosed zr"));
    // The creation that threw is recorded too. The interstitial's failed load is missing from
    // heard because the log listens to rewarded alone.
    EXPECT_THAT(fake->calls,
                ElementsAre("nend.create z k rewarded", "nend.create zr kr rewarded", "nend.create zi ki interstitial",
                            "nend.load zr", "nend.load zi", "nend.show zr"));
}

TEST_F(FakeVideoTest, AdMobRecordsItsKeysUnitsAndChildDirectedTags) {
    AdMob& admob = runtime->video().admob();
    fake->fakeAdMob().initThrows = true;
    EXPECT_THROW(admob.init("bad"), std::runtime_error);
    fake->fakeAdMob().initThrows = false;
    admob.init("k");
    admob.initPlatform("k");
    const auto rewarded = admob.createRewardedVideo();
    const auto inter = admob.createInterstitial();
    NoticeLog log(heard);
    log.listenTo(*rewarded);
    rewarded->load("unit-r", {true});
    inter->setAdUnitId("unit-i");
    inter->load({});
    driver->advance(1);
    ASSERT_TRUE(rewarded->isLoaded() && inter->isLoaded());
    rewarded->show();
    driver->advance(1001);
    // No time passes after this load, so it appears in calls, now untagged, but adds no second
    // "videoLoaded".
    rewarded->load("unit-r", {});
    EXPECT_THAT(heard, ElementsAre("videoLoaded", "videoOpened", "videoStarted", "videoReward", "videoClosed"));
    EXPECT_THAT(fake->calls, ElementsAre("admob.init bad", "admob.init k", "admob.platform k", "admob.createRewarded",
                                         "admob.createInterstitial", "admob.load unit-r childDirected=true",
                                         "admob.interstitialUnit unit-i", "admob.loadInterstitial unit-i untagged",
                                         "admob.showRewarded", "admob.load unit-r untagged"));
}

struct DesktopVideoTest : testing::Test, Headless {
    // The cast is unchecked. It holds because this fixture keeps the networks the runtime starts
    // with; a test that sets others must not use it.
    DesktopVideoNetworks& networks() { return static_cast<DesktopVideoNetworks&>(runtime->video()); }
    std::vector<std::string> heard;
};

TEST_F(DesktopVideoTest, AClipWatchedToItsEndEarnsTheRewardWhileTheAppIsSuspended) {
    const auto video = runtime->video().admob().createRewardedVideo();
    NoticeLog log(heard);
    log.listenTo(*video);
    video->load("unit", {});
    driver->advance(DesktopVideoNetworks::LOAD_MS);
    ASSERT_TRUE(video->isLoaded());
    runtime->stage().frameRate = 0;
    video->show();
    ASSERT_NE(networks().playing(), nullptr);
    EXPECT_TRUE(driver->isVisible("DesktopVideo.close_btn"));
    driver->advance(DesktopVideoNetworks::VIDEO_MS + 100);
    driver->tap("DesktopVideo.close_btn");
    driver->advance(10);
    EXPECT_EQ(networks().playing(), nullptr);
    EXPECT_THAT(heard, ElementsAre("videoLoaded", "videoOpened", "videoStarted", "videoReward", "videoClosed"));
}

TEST_F(DesktopVideoTest, AClipClosedEarlyIsSkipped) {
    std::vector<std::string> lines;
    NoticeLog log(lines);
    Maio& maio = runtime->video().maio();
    maio.start("key");
    maio.setListener(&log);
    EXPECT_FALSE(maio.canShow("zone")) << "still loading";
    driver->advance(DesktopVideoNetworks::LOAD_MS);
    ASSERT_TRUE(maio.canShow("zone"));
    maio.show("zone");
    EXPECT_FALSE(maio.canShow("zone")) << "one plays already";
    // One second is short of the clip's end, so closing reports it as skipped, and the finish
    // comes before the close.
    driver->advance(1000);
    driver->tap("DesktopVideo.close_btn");
    driver->advance(10);
    EXPECT_THAT(lines, ElementsAre("videoFinished zone skipped", "videoClosed zone"));
}

TEST_F(DesktopVideoTest, TheClipCoversTheWholeDisplayAndItsCloseButtonSitsInTheDisplaysCorner) {
    const struct { int width, height; } displays[] = {{640, 1120}, {640, 1386}, {840, 1120}, {700, 1270}};
    Maio& maio = runtime->video().maio();
    maio.start("key");
    for (const auto& [width, height] : displays) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Stage& stage = runtime->stage();
        stage.setDisplaySize(width, height);
        driver->advance(DesktopVideoNetworks::LOAD_MS);
        ASSERT_TRUE(maio.canShow("zone"));
        maio.show("zone");
        ASSERT_NE(networks().playing(), nullptr);
        const Point offset = stage.displayOffset();
        // The display in stage coordinates: with an offset of (100, 0), a display 840 wide would
        // span x from -100 to 740. An intersection equal to it means that the clip leaves no strip
        // bare.
        const Rectangle display{-offset.x, -offset.y, static_cast<double>(width), static_cast<double>(height)};
        EXPECT_EQ(driver->find("DesktopVideo")->globalBounds().intersection(display), display);
        const Point close = driver->touchPoint("DesktopVideo.close_btn");
        EXPECT_GT(close.x, display.right() - 120);
        EXPECT_LT(close.y, display.y + 120);
        driver->tap("DesktopVideo.close_btn");
        driver->advance(10);
        EXPECT_EQ(networks().playing(), nullptr);
    }
}

}  // namespace
}  // namespace rt
