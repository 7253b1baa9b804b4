/*
 * Runs a headless game against a real zarmenia-server and checks the install report, the advert
 * list and the push registration that a launch sends. The server's log shows what was requested,
 * and the game's own data shows what it has marked as done. The game's clock moves through the
 * driver while sockets need real time, so pass() advances the first and then polls until HTTP is
 * idle.
 */
#include <gmock/gmock.h>

#include <sstream>
#include <thread>

#include "ads/AdManager.h"
#include "e2e/AppServer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/URLLoader.h"
#include "platform/push/PushNotifier.h"
#include "platform/store/LocalStore.h"
#include "state/MySqlLite.h"
#include "support/HeadlessGame.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr const char* NG_PATH = "/api_v1/ad_ng_list.php";
constexpr const char* INSTALL_PATH = "/install/tavrin_install.php";
constexpr const char* PUSH_PATH = "/APN/regist.php";

struct AppServerTest : testing::Test, HeadlessGame {
    // The bases are built before the server and destroyed after it, so the temporary folder
    // outlives the process that logs into it. The server's constructor returns once the port is
    // known, which makes host() usable in the body.
    AppServerTest() : server(temp.path() / "server.log") {
        settings.appServerHost = settings.pushServerHost = server.host();
        settings.device = "ios";
        services = [this](rt::Runtime& fresh) { fresh.setPushNotifier(phone); };
    }

    /// Real time passes for the answers to arrive; the game's clock stands still.
    void settle() {
        // Gives up quietly after 5000 polls at least 1 ms apart; a request still open then shows
        // up in the caller's expectations.
        for (int tries = 0; tries < 5000; ++tries) {
            runtime->poll();
            if (!runtime->http().busy()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void pass(double ms) {
        driver->advance(ms);
        settle();
    }
    /// The first answers arrive before the first frame, so that the retries count from the launch.
    void launchAndSettle() {
        launch();
        settle();
        finishSceneChange();
        pass(phone->delayMs);
        pass(100);
    }
    // The answer must be exactly "ok" and a newline, so a switch that did not happen fails here
    // and not in a later count.
    void setMode(const std::string& mode) {
        rt::URLLoader loader;
        loader.load("http://" + server.host() + "/_mode?set=" + mode, 5000);
        for (int tries = 0; tries < 5000 && loader.isLoading(); ++tries) {
            runtime->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(loader.data(), "ok\n");
    }
    int systemKey(const char* key) { return app().system_so->data.getInt(key); }

    AppServer server;
    // One phone serves all launches of a test, so its subscription count runs across them.
    std::shared_ptr<rt::TestPushNotifier> phone = std::make_shared<rt::TestPushNotifier>();
};

TEST_F(AppServerTest, ALaunchReportsOnceFetchesTheListAndRegistersPushOnceEver) {
    launchAndSettle();
    // The 1 is the number of log lines to wait for, and SizeIs(1) then rules out a second one.
    EXPECT_THAT(server.requests(INSTALL_PATH, 1), SizeIs(1));
    EXPECT_THAT(server.requests(NG_PATH, 1), SizeIs(1));
    ASSERT_THAT(server.requests(PUSH_PATH, 1), SizeIs(1));
    EXPECT_THAT(server.requests(PUSH_PATH)[0], testing::HasSubstr(" 200 "));
    EXPECT_EQ(systemKey("install"), 1);
    EXPECT_EQ(app().adManager->adNG.get_ng_list(),
              (std::vector<std::string>{"ad-network.example/inplace", "apps.zarmenia.example/app/999"}));
    pass(60000);
    EXPECT_THAT(server.requests(NG_PATH, 1), SizeIs(1)) << "once a run";

    // The second launch keeps the data folder: the list is fetched again, making 2, while the
    // install and push counts stay at 1.
    launchAndSettle();
    EXPECT_THAT(server.requests(INSTALL_PATH, 1), SizeIs(1));
    EXPECT_THAT(server.requests(NG_PATH, 2), SizeIs(2));
    EXPECT_THAT(server.requests(PUSH_PATH, 1), SizeIs(1));
    EXPECT_EQ(phone->subscriptions, 1);
}

TEST_F(AppServerTest, AServerThatFailsGetsNothingMarkedDoneAndTheListIsAskedAgainOnTheBeat) {
    for (const char* mode : {"error", "garbage"}) {
        // Each mode gets its own data folder, so it begins with nothing marked as done. The server
        // and its log are shared, so the counts below are taken relative to those read here.
        settings.dataDir = temp.path() / mode;
        setMode(mode);
        const std::size_t lists = server.requests(NG_PATH).size();
        const std::size_t installs = server.requests(INSTALL_PATH).size();
        // The first request fails as the game starts.
        const double launched = time.nowMs();
        launchAndSettle();
        EXPECT_EQ(systemKey("install"), 0) << mode;
        EXPECT_EQ(app().so->data.getInt("pushFlg"), 0) << mode;
        EXPECT_TRUE(app().adManager->adNG.get_ng_list().empty()) << mode;
        // Stops 100 ms short of the retry, counted from the launch. If launching took 600 ms of
        // game time, this advances RETRY_MS - 700. No second request may be logged yet; the next
        // 100 ms bring it.
        pass(launched + AD_NG::RETRY_MS - 100 - time.nowMs());
        EXPECT_THAT(server.requests(NG_PATH, lists + 1), SizeIs(lists + 1)) << mode;
        pass(100);
        EXPECT_THAT(server.requests(NG_PATH, lists + 2), SizeIs(lists + 2)) << mode;
        // One more full interval brings the third request, so the retry repeats.
        pass(AD_NG::RETRY_MS);
        EXPECT_THAT(server.requests(NG_PATH, lists + 3), SizeIs(lists + 3)) << mode;
        EXPECT_THAT(server.requests(INSTALL_PATH, installs + 1), SizeIs(installs + 1))
            << mode << ": not again in the run";

        // The failed install report was not marked as done, so a new launch on the same folder
        // sends it a second time.
        launchAndSettle();
        EXPECT_THAT(server.requests(INSTALL_PATH, installs + 2), SizeIs(installs + 2))
            << mode << ": again at the next launch";
        setMode("normal");
    }
}

TEST_F(AppServerTest, WithNoServerTheGameReachesTheTitleAndPlays) {
    // Replaces the hosts set by the fixture before the launch reads them. The install mark must
    // stay 0, yet the title must still respond to a tap.
    settings.appServerHost = settings.pushServerHost = "127.0.0.1:1";
    launchAndSettle();
    EXPECT_EQ(systemKey("install"), 0);
    driver->tap("TitleScene.shokai_menu");
    driver->step(48);
    EXPECT_TRUE(driver->isVisible("MapScene")) << "the new game's opening plays over the map";
}

}  // namespace
