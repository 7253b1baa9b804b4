/*
 * Launches the game against a loopback server and checks which ad networks the answered video
 * settings create, by device and language. The device and the answer are set before launch(),
 * because the settings are asked for as the game starts; settle() then waits for the HTTP traffic,
 * and pass() moves the game clock on to a retry. Results are read from the fakes' list of calls
 * and the flags of VideoRewardsPlus. The server's request log runs on across launches, so tests
 * that count requests per launch note the count first.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "ads/VideoRewardID.h"
#include "ads/VideoRewardsPlus.h"
#include "platform/net/HttpClient.h"
#include "support/FakeVideos.h"
#include "support/HeadlessGame.h"
#include "support/LoopbackServer.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

constexpr const char* PATH = "/api_v1/get_reword_ver2.php";

// Reads the page from the source tree, so a change of its fields reaches these tests. A file that
// cannot be opened gives an empty string, not an error.
std::string serverPage() {
    std::ifstream file(std::string(ZARMENIA_SOURCE_DIR) + "/server/pages/api_v1/get_reword_ver2.php");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The game against a loopback app server that answers the video settings, with the scriptable networks.
struct VideoSettingsTest : testing::Test, HeadlessGame {
    VideoSettingsTest() {
        settings.appServerHost = settings.pushServerHost = server.host();
        server.answer(PATH, {200, serverPage()});
        // Runs on the fresh runtime and points `fakes` at its networks. The pointer is null before
        // the first launch(), and one copied from an earlier launch is out of date.
        services = [this](rt::Runtime& fresh) { fakes = &useFakeVideos(fresh); };
    }
    // Polls before it asks busy(), so an answer that has arrived is handled first. After 5000
    // tries, five seconds or more, it gives up silently and leaves it to the caller's checks to
    // fail.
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
    VideoRewardsPlus& videos() { return *app().videoRewards; }

    LoopbackServer server;
    rt::FakeVideoNetworks* fakes = nullptr;
};

TEST_F(VideoSettingsTest, EachProfileAsksWithItsSystemCodeAndCreatesItsSystemsNetworks) {
    const struct {
        const char* device;
        int os;
        std::vector<std::string> calls;
    } cases[] = {
        {"desktop", 4, {}},
        {"ios", 2, {"maio.start sample-maio-key-ios", "nend.create sample-nend-zone-ios sample-nend-key-ios rewarded"}},
        {"ipad",
         3,
         {"maio.start sample-maio-key-ios", "nend.create sample-nend-zone-ios sample-nend-key-ios rewarded"}},
        {"android",
         1,
         {"maio.start sample-maio-key-and", "nend.create sample-nend-zone-and sample-nend-key-and rewarded"}},
    };
    for (const auto& [device, os, calls] : cases) {
        SCOPED_TRACE(device);
        settings.device = device;
        settings.dataDir = temp.path() / device;
        // The log holds the requests of earlier launches too: for ipad, the third case, `before`
        // is 2 and its own request is requests[2].
        const std::size_t before = server.requests(PATH).size();
        launch();
        settle();
        driver->step();
        const auto requests = server.requests(PATH);
        ASSERT_THAT(requests, SizeIs(before + 1));
        EXPECT_THAT(requests[before], MatchesRegex(std::string(R"(/api_v1/get_reword_ver2\.php\?app_id=130&os=)") +
                                                   std::to_string(os) + R"(&xram=[0-9]+)"));
        if (calls.empty()) {
            EXPECT_THAT(fakes->calls, IsEmpty()) << "no network on a Windows desktop";
            EXPECT_FALSE(videos().isMaioCreated);
        } else {
            ASSERT_THAT(fakes->calls, SizeIs(testing::Ge(2U)));
            EXPECT_EQ(fakes->calls[0], calls[0]);
            EXPECT_EQ(fakes->calls[1], calls[1]);
            EXPECT_EQ(videos().priority_maio_per, 40);
            EXPECT_EQ(videos().priority_nend_per_inter, 30);
            EXPECT_TRUE(videos().isAdmobCreated && videos().isAdmobCreated_inter);
            EXPECT_TRUE(videos().isAdAvailable());
            EXPECT_TRUE(videos().isAdAvailable_Inter());
        }
        pass(VideoRewardID::RETRY_MS * 2);
        EXPECT_THAT(server.requests(PATH), SizeIs(before + 1)) << "once a run";
    }
}

TEST_F(VideoSettingsTest, AnAnswerThatCannotBeDecodedFailsAndIsAskedAgainOnTheRetryBeat) {
    settings.device = "android";
    // Four ways to break an answer: a name without `=`, the same after a good pair, an empty name,
    // and an empty pair between two `&`. The good maio_key_and in three of them must not be
    // applied either.
    for (const char* answer :
         {"maio_key_and", "maio_key_and=k&nend_key_and", "=k&maio_key_and=k", "maio_key_and=k&&maio_zone_and=z"}) {
        SCOPED_TRACE(answer);
        server.answer(PATH, {200, answer});
        launch();
        settle();
        EXPECT_FALSE(videos().isMaioCreated) << "nothing of it is applied";
        server.answer(PATH, {200, "maio_key_and=k&maio_zone_and=z&maio_per_and=100"});
        pass(VideoRewardID::RETRY_MS);
        EXPECT_TRUE(videos().isMaioCreated);
        EXPECT_EQ(videos().maio_zone, "z");
        server.answer(PATH, {200, serverPage()});
    }
}

TEST_F(VideoSettingsTest, FieldsTheGameDoesNotKnowAreLeftAsideAndTheVideosWork) {
    settings.device = "android";
    const struct {
        const char* how;
        std::string answer;
    } cases[] = {
        {"one more field at the end", serverPage() + "&extra=1"},
        {"one more field first", "extra=1&" + serverPage()},
        {"a field of another system's kind", "maio_key_and=k&maio_zone_and=z&maio_per_and=100&maio_key_win=w"},
    };
    for (const auto& [how, answer] : cases) {
        SCOPED_TRACE(how);
        // The request count names the folder: each case sends one request, so the folders are 0, 1
        // and 2 and no case finds data saved by another.
        settings.dataDir = temp.path() / std::to_string(server.requests(PATH).size());
        const std::size_t before = server.requests(PATH).size();
        server.answer(PATH, {200, answer});
        launch();
        settle();
        driver->step();
        EXPECT_TRUE(videos().isMaioCreated);
        EXPECT_TRUE(videos().isAdAvailable());
        pass(VideoRewardID::RETRY_MS * 2);
        EXPECT_THAT(server.requests(PATH), SizeIs(before + 1)) << "not asked again";
    }
}

TEST_F(VideoSettingsTest, AnAnswerOfSpacesEndsTheRunsAskingWithNoNetwork) {
    settings.device = "android";
    server.answer(PATH, {200, "  \r\n "});
    launch();
    settle();
    // Three beats without a second request show that a blank answer counts as received, unlike one
    // that cannot be decoded.
    pass(VideoRewardID::RETRY_MS * 3);
    EXPECT_THAT(server.requests(PATH), SizeIs(1));
    EXPECT_THAT(fakes->calls, IsEmpty());
}

TEST_F(VideoSettingsTest, AbroadAnAdMobShareLeavesMaioAndNendOutOfThatKind) {
    // Abroad, a share of 30 or an empty share keeps both networks out, while -1, `x` or no such
    // field lets them in. In Japanese a share of 30 changes nothing.
    const struct {
        const char *device, *language, *answer;
        bool maio, nend;
    } cases[] = {
        {"ios", "en", "maio_key_ios=m&nend_key_ios=n&admob_per_ios=30", false, false},
        {"ios", "en", "maio_key_ios=m&nend_key_ios=n&admob_per_ios=-1", true, true},
        {"android", "en", "maio_key_and=m&nend_key_and=n&admob_per_and=", false, false},
        {"android", "en", "maio_key_and=m&nend_key_and=n&admob_per_and=x", true, true},
        {"android", "en", "maio_key_and=m&nend_key_and=n", true, true},
        {"android", "ja", "maio_key_and=m&nend_key_and=n&admob_per_and=30", true, true},
    };
    for (const auto& [device, language, answer, maio, nend] : cases) {
        SCOPED_TRACE(std::string(device) + " " + language + " " + answer);
        settings.device = device;
        settings.language = language;
        server.answer(PATH, {200, answer});
        launch();
        settle();
        EXPECT_EQ(videos().isMaioCreated, maio);
        EXPECT_EQ(videos().isNendCreated, nend);
    }
}

TEST_F(VideoSettingsTest, AFailureWhileSuspendedWaitsForTheResume) {
    settings.device = "android";
    server.answer(PATH, {500, ""});
    // Held before the launch, so the request is on its way when the app is suspended; release()
    // then lets the 500 arrive during the suspension. Without awaitRequests() the suspension could
    // come before the request.
    server.hold(PATH);
    launch();
    server.awaitRequests(PATH, 1);
    driver->deactivate();
    server.release();
    settle();
    pass(VideoRewardID::RETRY_MS * 3);
    EXPECT_THAT(server.requests(PATH), SizeIs(1));
    EXPECT_EQ(videos().videoNG->chudanFlg, 1);
    server.answer(PATH, {200, serverPage()});
    driver->activate();
    pass(VideoRewardID::RETRY_MS);
    EXPECT_THAT(server.requests(PATH), SizeIs(2));
    EXPECT_TRUE(videos().isMaioCreated);
}

}  // namespace
