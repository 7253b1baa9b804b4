#include <gmock/gmock.h>

#include <fstream>

#include "ScriptRun.h"
#include "e2e/AppServer.h"
#include "support/ProcessStatus.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The game played against zarmenia-server's hostile pages: every advert view gets, in turn, trees too deep or too
/// large for the HTML engine, thousands of pictures, pictures that decode to gigabytes, and redirects and pictures to
/// plain http away from this machine.
struct HostilePagesPlayTest : testing::Test {
    HostilePagesPlayTest() : server(run.temp.path() / "server.log", "hostile") {
        run.temp.write("settings.json", R"({"appServerHost": ")" + server.host() + R"(", "pushServerHost": ")" +
                                            server.host() + R"(", "privacyHost": "127.0.0.1:1"})");
    }

    /// Plays a script, and reads the most memory that the program held, in KiB.
    long play(const std::string& script, const std::string& options) {
        const std::string rss = (run.temp.path() / "rss").string();
        EXPECT_TRUE(run.playFile(script, options, "/usr/bin/time -f %M -o '" + rss + "' ")) << run.output;
        long kib = 0;
        std::ifstream(rss) >> kib;
        return kib;
    }

    ScriptRun run;
    AppServer server;
};

TEST_F(HostilePagesPlayTest, TheGamePlaysOnAtTheTitleTheMapAndThePopupsWithItsMemoryBounded) {
    // A new game's first day: the title, the map's banner, the rectangles of the popups, the day's end.
    const long firstDay = play(std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/first_day.txt", "--seed 2");
    // A continued game: the title with the own full-screen advert over it, which shows or gives up on its own.
    run.temp.write("continue.txt", "wait 480\nexpect TitleScene visible\n");
    const long continued = play((run.temp.path() / "continue.txt").string(), "");
    for (const long kib : {firstDay, continued}) {
        EXPECT_GT(kib, 0);
        // The sanitizers' own bookkeeping takes memory by the hundred megabytes.
        if (!SANITIZED) {
            EXPECT_LT(kib, 200 << 10) << "KiB";
        }
    }
    EXPECT_THAT(run.output, Not(HasSubstr("cannot be read")));
    EXPECT_THAT(run.output, Not(HasSubstr("error")));
    EXPECT_GT(server.requests("/ad/tavrin/tavrin_fotter.php").size(), 1u);
    EXPECT_THAT(server.requests("/images/hostile/huge.png"), Not(IsEmpty()));
    EXPECT_THAT(server.requests("/stolen.php"), IsEmpty()) << "nothing goes by plain http away from this machine";
    EXPECT_THAT(server.requests("/stolen.png"), IsEmpty());
}

}  // namespace
