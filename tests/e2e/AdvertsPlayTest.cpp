#include <gmock/gmock.h>

#include "ScriptRun.h"
#include "e2e/AppServer.h"

namespace {

using testing::IsEmpty;
using testing::Not;

/// The first day played with the real program against zarmenia-server, the adverts on.
struct AdvertsPlayTest : testing::Test {
    explicit AdvertsPlayTest(const std::string& mode = "normal") : server(run.temp.path() / "server.log", mode) {
        run.temp.write("settings.json", R"({"appServerHost": ")" + server.host() + R"(", "pushServerHost": ")" +
                                            server.host() + R"(", "privacyHost": "127.0.0.1:1"})");
    }

    /// The purchase lesson, the first appraisal and its sale, as the first day plays them.
    void playTheFirstTrade() {
        ASSERT_TRUE(run.play("first_day.txt", "--seed 2")) << run.output;
        EXPECT_EQ(std::stoi(run.savedValue("etc_data_flags_tavrin", "tutorialFlg")) & (1 | 64 | 256), 1 | 64 | 256);
        EXPECT_THAT(run.output, Not(testing::HasSubstr("error"))) << run.output;
    }

    ScriptRun run;
    AppServer server;
};

struct AdvertsAgainstErrorsTest : AdvertsPlayTest {
    AdvertsAgainstErrorsTest() : AdvertsPlayTest("error500") {}
};

TEST_F(AdvertsPlayTest, TheFirstTradePlaysWithTheBannerAndTheRectanglesLoading) {
    playTheFirstTrade();
    EXPECT_THAT(server.requests("/ad/tavrin/tavrin_fotter.php"), Not(IsEmpty()));
    EXPECT_THAT(server.requests("/ad/tavrin/tavrin_600_500.php"), Not(IsEmpty()));
}

TEST_F(AdvertsAgainstErrorsTest, TheGamePlaysOnWithTheAdvertsHidden) {
    playTheFirstTrade();
    // A failed page is asked for again at every tick.
    EXPECT_GT(server.requests("/ad/tavrin/tavrin_fotter.php").size(), 1u);
}

}  // namespace
