/*
 * Compares screenshots of the adverts with expected images, using the sample pages that a loopback
 * server hands out. The fixture starts the game against that server and waits for the launch's
 * loads. Each test then opens one advert, lets arrive() bring its page in, steps a frame and takes
 * the picture. The pages travel over real HTTP, so real time has to pass beside the driver's own
 * clock.
 */
#include <gmock/gmock.h>

#include <thread>

#include "ads/AdManager.h"
#include "ads/Appjisha.h"
#include "ads/Zengamen.h"
#include "appraisal/FindTresure.h"
#include "appraisal/OfficeTest.h"
#include "appraisal/SellResult.h"
#include "platform/net/HttpClient.h"
#include "platform/web/WebView.h"
#include "shell/Registry.h"
#include "state/MyArchives.h"
#include "support/ExpectedImage.h"
#include "support/LoopbackServer.h"

namespace {

/// The adverts as the player sees them, with the sample pages of the app server on 127.0.0.1.
struct AdvertLooksTest : OfficeTest {
    AdvertLooksTest() {
        server.serveFolder(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "server/pages");
        // Set before start(), so that the loads of the launch already go to the loopback server.
        settings.appServerHost = settings.pushServerHost = server.host();
        start();
        app().soundMaster->stopSEAll();
        ads()._stop_jishaZengamen();
        // The interstitial's page, loaded at the launch, approves the adverts.
        arrive();
    }

    /// Real time passes until every page and picture asked for has arrived and been laid out.
    void arrive() {
        // A page that has just arrived may ask for pictures in its turn, so three idle rounds in a
        // row are needed and a busy one sets the count back to 0. After 5000 rounds the wait ends
        // without failing the test.
        for (int quiet = 0, tries = 0; quiet < 3 && tries < 5000; ++tries) {
            runtime->poll();
            driver->advance(1);
            quiet = runtime->http().busy() ? 0 : quiet + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LoopbackServer server;
};

TEST_F(AdvertLooksTest, TheFooterBannerAlongTheMapsBottom) {
    ASSERT_TRUE(ads().sinsaCheck());
    go(Registry::scene("MapScene"));
    arrive();
    driver->step(30);
    ASSERT_TRUE(app().ad_footer->is_start());
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "advert_map_footer"));
}

TEST_F(AdvertLooksTest, TheRectangleInTheSaleResult) {
    auto result = std::shared_ptr<SellResult>();
    scene().ensurePop(result);
    scene().eachFrame = [&result] { result->play_loop(); };
    result->setup(129630, 129530, 4, *scene().pm);
    scene().callPop(*result);
    framesUntil([this] { return driver->isVisible("SellResult.ok_btn"); });
    driver->step(2);
    arrive();
    driver->step();
    ASSERT_TRUE(app().ad_rectan_480->is_start());
    // Five sixths of the width: 480 * 5 / 6 = 400.
    EXPECT_EQ(app().ad_rectan_480->webView->viewPort().height, 400);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "advert_sell_result"));
}

TEST_F(AdvertLooksTest, TheRectangleInTheNewTreasureNotice) {
    // One found treasure is enough for the notice, so the loop stops at the first catalogue entry
    // in use.
    for (const ItemData& item : pro().catalogDataBase) {
        if (item.isNoUse) continue;
        manager().archives->setFoundTresureFlg(item.index, 1);
        break;
    }
    manager()._save("test");
    ASSERT_TRUE(scene().idle_auto_pop_check());
    driver->step(20);
    arrive();
    driver->step();
    ASSERT_TRUE(app().ad_rectan_390->is_start());
    EXPECT_EQ(app().ad_rectan_390->webView->viewPort().height, 325);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "advert_find_tresure"));
}

TEST_F(AdvertLooksTest, TheInterstitial) {
    go(Registry::scene("MapScene"));
    ASSERT_TRUE(ads()._start_interAdMC());
    arrive();
    driver->step();
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "advert_interstitial"));
}

TEST_F(AdvertLooksTest, TheOwnFullScreenAdvert) {
    ads()._start_jishaZengamen();
    arrive();
    driver->step();
    // A failed load leaves another state, so the test stops here before it compares a picture
    // without a page.
    ASSERT_EQ(ads().jishaZengamen->stat, 2);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "advert_full_screen"));
}

TEST_F(AdvertLooksTest, TheAppWall) {
    ads()._start_jishaWall();
    arrive();
    driver->step();
    ASSERT_EQ(ads().jishaWall->stat, 2);
    EXPECT_TRUE(matchesExpectedImage(driver->screenshot(), "advert_app_wall"));
}

}  // namespace
