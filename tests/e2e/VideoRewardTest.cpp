#include <gmock/gmock.h>

#include <fstream>

#include "AppServer.h"
#include "ads/AdManager.h"
#include "ads/VideoRewardsPlus.h"
#include "platform/drive/Script.h"
#include "platform/net/HttpClient.h"
#include "state/StatusManager.h"
#include "story/Tutorial.h"
#include "support/ExpectedImage.h"
#include "support/HeadlessGame.h"
#include "support/SavedFile.h"

namespace {

/// An Android phone against zarmenia-server, with the desktop's video networks, which play their painted clip.
struct VideoRewardTest : testing::Test, HeadlessGame {
    VideoRewardTest() : server(temp.path() / "server.log") {
        settings.appServerHost = settings.pushServerHost = server.host();
        settings.device = "android";
    }
    void settle() {
        for (int tries = 0; tries < 5000; ++tries) {
            runtime->poll();
            if (!runtime->http().busy()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// A game of chapter 1 past its lessons, at 11:00 with 5 gems, saved; then the launch, whose settings request
    /// the server answers.
    void seedAndLaunch() {
        launchToTitle();
        StatusManager& manager = *app().manager;
        DailyData& daily = *manager.daily;
        daily.startDaily(DailyData::START_CHAPTER);
        daily.setOpFlg(1);
        manager.flags->setTutorialFlg(Tutorial::ALL_COMPLETE);
        daily.setHour(11);
        manager.setGem(5);
        manager._save("test");
        launch();
        // This run has had its full-screen advert, so that the title opens on its menu.
        app().adManager->zengamenCnt = 1;
        settle();
    }
    void play(const std::string& name) {
        std::ifstream script(std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/" + name);
        rt::runScript(*driver, script, name);
    }

    AppServer server;
};

TEST_F(VideoRewardTest, TheFootersGemButtonAndThePostponementPlayTheClipToItsEndForTenGemsEach) {
    seedAndLaunch();
    ASSERT_EQ(server.requests("/api_v1/get_reword_ver2.php", 2).size(), 2U) << "one a launch";
    ASSERT_TRUE(app().videoRewards->isMaioCreated);
    play("video_reward.txt");
    EXPECT_EQ(SavedFile(settings.dataDir).number("flags_tavrin", "gem"), 25);
    EXPECT_EQ(SavedFile(settings.dataDir).number("archives_tavrin", "dougaCnt"), 2);

    // The clip as a player sees it, halfway through.
    time.advance(301000);
    driver->step(30);
    driver->tap("MapScene.footer.douga_btn");
    driver->step(20);
    driver->tap("DougaPop.dialog.view_btn");
    driver->step(60);
    ASSERT_TRUE(driver->isVisible("DesktopVideo"));
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "desktop_video_clip"));
}

}  // namespace
