#include <gmock/gmock.h>

#include <fstream>

#include "ads/AdManager.h"
#include "ads/MyDB.h"
#include "ads/MyTweet.h"
#include "ads/QvPushIOS.h"
#include "ads/TweetANE.h"
#include "ads/TweetANEiOS.h"
#include "platform/device/Device.h"
#include "platform/extension/Extensions.h"
#include "platform/net/HttpClient.h"
#include "platform/push/PushNotifier.h"
#include "platform/store/LocalStore.h"
#include "shell/SceneController.h"
#include "state/MySqlLite.h"
#include "support/HeadlessGame.h"
#include "support/LoopbackServer.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

constexpr const char* NG_PATH = "/api_v1/ad_ng_list.php";
constexpr const char* INSTALL_PATH = "/install/tavrin_install.php";
constexpr const char* PUSH_PATH = "/APN/regist.php";

/// The game against a loopback app and push server, with a phone's services where a test puts them in.
struct ClientsTest : testing::Test, HeadlessGame {
    ClientsTest() {
        settings.appServerHost = settings.pushServerHost = server.host();
        server.answer(NG_PATH, {200, "old"});
        server.answer(INSTALL_PATH, {200, "OK"});
        server.answer(PUSH_PATH, {200, "OK"});
        services = [this](rt::Runtime& fresh) {
            if (phone) fresh.setPushNotifier(phone);
            for (const auto& [id, extension] : extensions) {
                fresh.extensions().install(id, [extension] { return extension; });
            }
        };
    }

    /// Lets the HTTP answers arrive: real time passes, the game's clock stands still.
    void settle() {
        for (int tries = 0; tries < 5000; ++tries) {
            runtime->poll();
            if (!runtime->http().busy()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Game time passes, and the requests that it sends are answered.
    void pass(double ms) {
        driver->advance(ms);
        settle();
    }

    std::vector<std::string> storedList() { return rt::LocalStore(AD_NG::STORE_NAME).data[AD_NG::KEY]; }
    int systemKey(const char* key) { return app().system_so->data.getInt(key); }
    int gameKey(const char* key) { return app().so->data.getInt(key); }

    LoopbackServer server;
    std::shared_ptr<rt::TestPushNotifier> phone;
    std::map<std::string, std::shared_ptr<rt::FakeExtension>> extensions;
};

TEST_F(ClientsTest, TheExceptionListIsSplitAtCrLfAndOnlyATextAnswerReplacesIt) {
    struct Case {
        const char* answer;
        std::vector<std::string> list;
        bool retried;
    };
    const Case cases[] = {
        {"a.example\r\nb.example", {"a.example", "b.example"}, false},
        {"a.example\nb.example", {"a.example\nb.example"}, false},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}, false},
        {"  \r\n \r\n", {"kept"}, false},
        {"\x01\xff<<garbage>>", {"kept"}, true},
        {"caf\xc3", {"kept"}, true},
    };
    for (const Case& expected : cases) {
        rt::LocalStore before(AD_NG::STORE_NAME);
        before.data[AD_NG::KEY] = {"kept"};
        before.flush();
        server.answer(NG_PATH, {200, expected.answer});
        const std::size_t sent = server.requests(NG_PATH).size();
        launch();
        settle();
        EXPECT_EQ(app().adManager->adNG.get_ng_list(), expected.list) << expected.answer;
        EXPECT_EQ(storedList(), expected.list) << expected.answer;
        pass(AD_NG::RETRY_MS);
        EXPECT_THAT(server.requests(NG_PATH), SizeIs(sent + (expected.retried ? 2 : 1))) << expected.answer;
    }
}

TEST_F(ClientsTest, AnOverlongListIsAFailedLoad) {
    server.answer(NG_PATH, {200, std::string(AD_NG::MAX_ANSWER_BYTES + 1, 'a')});
    launch();
    settle();
    EXPECT_THAT(app().adManager->adNG.get_ng_list(), IsEmpty());
    pass(AD_NG::RETRY_MS);
    EXPECT_THAT(server.requests(NG_PATH), SizeIs(2));
}

TEST_F(ClientsTest, FailedListRequestsRepeatOnTheRetryTimersBeat) {
    server.answer(NG_PATH, {404, ""});
    launch();
    settle();
    ASSERT_THAT(server.requests(NG_PATH), SizeIs(1));
    pass(AD_NG::RETRY_MS - 100);
    EXPECT_THAT(server.requests(NG_PATH), SizeIs(1));
    // The second request is held, and fails 2 s after it started.
    server.hold(NG_PATH);
    driver->advance(100);
    server.awaitRequests(NG_PATH, 2);
    driver->advance(2000);
    server.release();
    settle();
    pass(AD_NG::RETRY_MS - 2000 - 1);
    EXPECT_THAT(server.requests(NG_PATH), SizeIs(2)) << "the next tick is 13 s after the failure";
    pass(1);
    EXPECT_THAT(server.requests(NG_PATH), SizeIs(3));
    EXPECT_THAT(server.requests(NG_PATH)[2], MatchesRegex(R"(/api_v1/ad_ng_list\.php\?xram=[0-9]+)"));
}

TEST_F(ClientsTest, AListRequestThatFailsWhileSuspendedWaitsForTheResume) {
    server.hold(NG_PATH);
    server.answer(NG_PATH, {500, ""});
    launch();
    server.awaitRequests(NG_PATH, 1);
    driver->deactivate();
    server.release();
    settle();
    pass(60000);
    EXPECT_THAT(server.requests(NG_PATH), SizeIs(1));
    driver->activate();
    pass(AD_NG::RETRY_MS);
    EXPECT_THAT(server.requests(NG_PATH), SizeIs(2));
}

TEST_F(ClientsTest, TheInstallIsReportedUntilTheServerAnswersWithSuccess) {
    settings.device = "ios";
    server.answer(INSTALL_PATH, {404, ""});
    launch();
    settle();
    EXPECT_EQ(systemKey("install"), 0);

    server.answer(INSTALL_PATH, {200, "anything"});
    server.hold(INSTALL_PATH);
    launch();
    server.awaitRequests(INSTALL_PATH, 2);
    pass(MyDB::TIMEOUT_MS + 1000);
    server.release();
    settle();
    EXPECT_EQ(systemKey("install"), 0) << "an answer after 4 s is too late";

    settings.device = "android";
    launch();
    settle();
    EXPECT_EQ(systemKey("install"), 1);
    launch();
    settle();
    const auto sent = server.requests(INSTALL_PATH);
    ASSERT_THAT(sent, SizeIs(3));
    EXPECT_THAT(sent[0], MatchesRegex(R"(/install/tavrin_install\.php\?ram=[0-9]+&os=1)"));
    EXPECT_THAT(sent[2], MatchesRegex(R"(/install/tavrin_install\.php\?ram=[0-9]+&os=2)"));
}

TEST(PushEnvironmentTest, TheDescriptorsLiveEntitlementNamesTheEnvironment) {
    const std::pair<const char*, const char*> cases[] = {
        {"<!--<string>production</string>--><string>development</string>", "development"},
        {"<string>development</string><string>production</string>", "production"},
        {"< string >\tproduction</string\n>", "production"},
        {"<string>\t production \u3000</string>", "production"},
        {"<string>staging</string>", ""},
        {"", ""},
    };
    for (const auto& [descriptor, environment] : cases) {
        EXPECT_EQ(QvPushIOS::pushEnvironment(descriptor), environment) << descriptor;
    }
}

TEST_F(ClientsTest, PushIsRegisteredOnceATokenHasGoneOut) {
    settings.device = "ios";
    phone = std::make_shared<rt::TestPushNotifier>();
    phone->declines = true;
    launchToTitle();
    pass(phone->delayMs);
    EXPECT_EQ(gameKey("pushFlg"), 0) << "a declined subscription is tried at the next launch";
    EXPECT_THAT(server.requests(PUSH_PATH), IsEmpty());

    phone->declines = false;
    launchToTitle();
    pass(phone->delayMs);
    EXPECT_EQ(gameKey("pushFlg"), 1);
    EXPECT_EQ(phone->subscriptions, 2);
    launchToTitle();
    pass(phone->delayMs);
    EXPECT_EQ(phone->subscriptions, 2);
    const auto sent = server.requests(PUSH_PATH);
    ASSERT_THAT(sent, SizeIs(1));
    for (const char* part : {"registration_id=0123456789abcdef0123456789abcdef", "app_id=zm-tavrin", "client_id=1",
                             "apn_div=production"}) {
        EXPECT_THAT(sent[0], testing::HasSubstr(part));
    }
}

TEST_F(ClientsTest, WithoutAPushEnvironmentThereIsNothingToRegisterAndItIsNeverTriedAgain) {
    const struct {
        const char* how;
        const char* descriptor;
    } cases[] = {
        {"no entitlement", "<application><id>zarmenia</id></application>"},
        {"the environment commented out", "<key>aps-environment</key><!--<string>production</string>-->"},
        {"no descriptor at all", nullptr},
    };
    for (const auto& [how, descriptor] : cases) {
        SCOPED_TRACE(how);
        settings.device = "ios";
        settings.dataDir = temp.path() / how;
        phone = std::make_shared<rt::TestPushNotifier>();
        const std::filesystem::path install = useOwnMasterFiles().parent_path();
        std::filesystem::remove(install / "app.xml");
        if (descriptor) std::ofstream(install / "app.xml") << descriptor;
        launchToTitle();
        pass(phone->delayMs);
        EXPECT_EQ(gameKey("pushFlg"), 1);
        launchToTitle();
        pass(phone->delayMs);
        EXPECT_EQ(app().sceneController->pushCnt, 0) << "the next run is not counted as having shown its advert";
        EXPECT_EQ(phone->subscriptions, 0);
        EXPECT_THAT(server.requests(PUSH_PATH), IsEmpty());
    }
}

TEST_F(ClientsTest, OneRegistrationSubscribesAtMostOnceAMinute) {
    settings.device = "android";  // where the game itself registers nothing
    phone = std::make_shared<rt::TestPushNotifier>();
    launch();
    QvPushIOS push("zm-tavrin", "1", server.host());
    push._regist();
    push._regist();
    driver->advance(59000);
    push._regist();
    EXPECT_EQ(phone->subscriptions, 1);
    driver->advance(1000);
    push._regist();
    EXPECT_EQ(phone->subscriptions, 2);
}

TEST_F(ClientsTest, TheProfilesTakeTheirOwnAdvertisingIdAndPushPaths) {
    struct Case {
        const char* device;
        const char* adId;
        int videoCode;
        int pushFlg;
        int subscriptions;
    };
    const Case cases[] = {
        {"desktop", "windows dummy ad_id", 4, 1, 0},
        {"ios", "IDFA-1", 2, 1, 1},
        {"ipad", "IDFA-1", 3, 1, 1},
        {"android", "android-id", 1, 0, 0},
    };
    for (const Case& expected : cases) {
        auto android = std::make_shared<rt::FakeExtension>();
        android->handlers["adid_func"] = [](const std::vector<std::string>& arguments) {
            return arguments.at(0) == "adid_get" ? "android-id" : "ok";
        };
        auto iOS = std::make_shared<rt::FakeExtension>();
        iOS->handlers["isSupportedIDFA"] = [](const auto&) { return "true"; };
        iOS->handlers["getUUID"] = [](const auto&) { return "IDFA-1"; };
        extensions = {{TweetANE::EXTENSION_ID, android}, {TweetANEiOS::EXTENSION_ID, iOS}};
        // A desktop has no notifications; the phones do.
        const bool desktop = std::string_view(expected.device) == "desktop";
        phone = desktop ? nullptr : std::make_shared<rt::TestPushNotifier>();
        settings.dataDir = temp.path() / expected.device;
        settings.device = expected.device;
        launchToTitle();
        pass(100);
        EXPECT_EQ(app().adManager->ad_id, expected.adId) << expected.device;
        EXPECT_EQ(runtime->device().videoSystemCode(), expected.videoCode) << expected.device;
        EXPECT_EQ(gameKey("pushFlg"), expected.pushFlg) << expected.device;
        EXPECT_EQ(phone ? phone->subscriptions : 0, expected.subscriptions) << expected.device;
        EXPECT_EQ(android->calls.front(), "adid_func adid_init") << "on every device, once";
        EXPECT_EQ(std::ranges::count(android->calls, "adid_func adid_init"), 1);
    }
}

TEST_F(ClientsTest, AnAdvertisingIdThatCannotBeReadIsEmpty) {
    settings.device = "android";
    launchToTitle();
    EXPECT_EQ(app().adManager->ad_id, "") << "no extension on this machine";

    auto android = std::make_shared<rt::FakeExtension>();
    extensions = {{TweetANE::EXTENSION_ID, android}};
    launchToTitle();
    EXPECT_EQ(app().adManager->ad_id, "") << "not the failure's text";

    auto iOS = std::make_shared<rt::FakeExtension>();
    iOS->handlers["isSupportedIDFA"] = [](const auto&) { return "false"; };
    iOS->handlers["getUUID"] = [](const auto&) { return "IDFA-1"; };
    extensions = {{TweetANEiOS::EXTENSION_ID, iOS}};
    settings.device = "ios";
    launchToTitle();
    EXPECT_EQ(app().adManager->ad_id, "");
    EXPECT_THAT(iOS->calls, ElementsAre("isSupportedIDFA"));
}

TEST_F(ClientsTest, AnAndroidStatusEventSavesAndEndsTheApp) {
    auto android = std::make_shared<rt::FakeExtension>();
    android->handlers["adid_func"] = [](const auto&) { return "id"; };
    extensions = {{TweetANE::EXTENSION_ID, android}};
    settings.device = "android";
    launchToTitle();
    std::vector<std::string> heard;
    for (const char* type : {rt::Event::DEACTIVATE, rt::Event::EXITING}) {
        runtime->device().addEventListener(type, [&heard, type] { heard.emplace_back(type); });
    }
    android->sendStatus("any", "error");
    EXPECT_THAT(heard, ElementsAre(rt::Event::DEACTIVATE, rt::Event::EXITING));
    EXPECT_EQ(app().chudanFlg, 1) << "suspended, and so saved";
    EXPECT_TRUE(runtime->device().exitRequested());
}

}  // namespace
