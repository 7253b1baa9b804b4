#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "ads/AdManager.h"
#include "platform/net/HttpClient.h"
#include "platform/net/URLLoader.h"
#include "platform/push/PushNotifier.h"
#include "platform/store/LocalStore.h"
#include "state/MySqlLite.h"
#include "support/HeadlessGame.h"

extern char** environ;

namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr const char* NG_PATH = "/api_v1/ad_ng_list.php";
constexpr const char* INSTALL_PATH = "/install/tavrin_install.php";
constexpr const char* PUSH_PATH = "/APN/regist.php";

/// zarmenia-server on a free port of 127.0.0.1, serving the repo's sample pages; stopped with the test.
class AppServer {
public:
    explicit AppServer(const std::filesystem::path& log) : log_(log) {
        const std::string pages = std::string(ZARMENIA_SOURCE_DIR) + "/server/pages";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const char* arguments[] = {ZARMENIA_SERVER_EXECUTABLE, "--port", "0", "--pages", pages.c_str(), nullptr};
        if (posix_spawn(&pid_, ZARMENIA_SERVER_EXECUTABLE, &files, nullptr, const_cast<char**>(arguments), environ) !=
            0)
            throw std::runtime_error("cannot start zarmenia-server");
        posix_spawn_file_actions_destroy(&files);
        for (int tries = 0; tries < 5000 && host_.empty(); ++tries) {
            std::smatch found;
            const std::string first = lines().empty() ? "" : lines().front();
            if (std::regex_search(first, found, std::regex("listening on (127\\.0\\.0\\.1:[0-9]+)"))) host_ = found[1];
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (host_.empty()) throw std::runtime_error("zarmenia-server says not where it listens");
        setenv("no_proxy", "127.0.0.1", 1);
    }
    ~AppServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    const std::string& host() const { return host_; }

    std::vector<std::string> lines() const {
        std::ifstream in(log_);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
    /// The logged requests of one path. The server logs an answer once it has gone, so this waits up to a second
    /// of real time for `atLeast` of them.
    std::vector<std::string> requests(const std::string& path, std::size_t atLeast = 0) const {
        std::vector<std::string> some;
        for (int tries = 0; tries < 1000; ++tries) {
            some.clear();
            for (const std::string& line : lines()) {
                if (line.starts_with("GET " + path + "?") || line.starts_with("GET " + path + " "))
                    some.push_back(line);
            }
            if (some.size() >= atLeast) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return some;
    }

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
    std::string host_;
};

struct AppServerTest : testing::Test, HeadlessGame {
    AppServerTest() : server(temp.path() / "server.log") {
        settings.appServerHost = settings.pushServerHost = server.host();
        settings.device = "ios";
        services = [this](rt::Runtime& runtime) { runtime.setPushNotifier(phone); };
    }

    /// Real time passes for the answers to arrive; the game's clock stands still.
    void settle() {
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
    std::shared_ptr<rt::TestPushNotifier> phone = std::make_shared<rt::TestPushNotifier>();
};

TEST_F(AppServerTest, ALaunchReportsOnceFetchesTheListAndRegistersPushOnceEver) {
    launchAndSettle();
    EXPECT_THAT(server.requests(INSTALL_PATH, 1), SizeIs(1));
    EXPECT_THAT(server.requests(NG_PATH, 1), SizeIs(1));
    ASSERT_THAT(server.requests(PUSH_PATH, 1), SizeIs(1));
    EXPECT_THAT(server.requests(PUSH_PATH)[0], testing::HasSubstr(" 200 "));
    EXPECT_EQ(systemKey("install"), 1);
    EXPECT_EQ(app().adManager->adNG.get_ng_list(),
              (std::vector<std::string>{"ad-network.example/inplace", "apps.zarmenia.example/app/999"}));
    pass(60000);
    EXPECT_THAT(server.requests(NG_PATH, 1), SizeIs(1)) << "once a run";

    launchAndSettle();
    EXPECT_THAT(server.requests(INSTALL_PATH, 1), SizeIs(1));
    EXPECT_THAT(server.requests(NG_PATH, 2), SizeIs(2));
    EXPECT_THAT(server.requests(PUSH_PATH, 1), SizeIs(1));
    EXPECT_EQ(phone->subscriptions, 1);
}

TEST_F(AppServerTest, AServerThatFailsGetsNothingMarkedDoneAndTheListIsAskedAgainOnTheBeat) {
    for (const char* mode : {"error", "garbage"}) {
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
        pass(launched + AD_NG::RETRY_MS - 100 - time.nowMs());
        EXPECT_THAT(server.requests(NG_PATH, lists + 1), SizeIs(lists + 1)) << mode;
        pass(100);
        EXPECT_THAT(server.requests(NG_PATH, lists + 2), SizeIs(lists + 2)) << mode;
        pass(AD_NG::RETRY_MS);
        EXPECT_THAT(server.requests(NG_PATH, lists + 3), SizeIs(lists + 3)) << mode;
        EXPECT_THAT(server.requests(INSTALL_PATH, installs + 1), SizeIs(installs + 1))
            << mode << ": not again in the run";

        launchAndSettle();
        EXPECT_THAT(server.requests(INSTALL_PATH, installs + 2), SizeIs(installs + 2))
            << mode << ": again at the next launch";
        setMode("normal");
    }
}

TEST_F(AppServerTest, WithNoServerTheGameReachesTheTitleAndPlays) {
    settings.appServerHost = settings.pushServerHost = "127.0.0.1:1";
    launchAndSettle();
    EXPECT_EQ(systemKey("install"), 0);
    driver->tap("TitleScene.shokai_menu");
    driver->step(48);
    EXPECT_TRUE(driver->isVisible("MapScene")) << "the new game's opening plays over the map";
}

}  // namespace
