#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

/// Plays tests/e2e/first_day.txt with the real program, as CI does.
TEST(FirstDayTest, ANewGameReachesTheSlumsAndLaysTheFirstShopsItemOnTheDeskByTheLessonsRules) {
    TempDir temp;
    const std::string script = std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/first_day.txt";
    const std::string command = "cd '" + temp.path().string() +
                                "' && '" ZARMENIA_EXECUTABLE "' --data-dir saves --headless --script '" + script +
                                "' >output 2>&1";
    const int status = std::system(command.c_str());
    std::string output;
    std::getline(std::ifstream(temp.path() / "output"), output, '\0');
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // The next run continues the saved game on the map.
    temp.write("again.txt",
               "wait 24\nexpect TitleScene.default_menu visible\ntap continue_btn\nwait 40\nexpect MapScene visible\n");
    const int again =
        std::system(("cd '" + temp.path().string() +
                     "' && '" ZARMENIA_EXECUTABLE "' --data-dir saves --headless --script again.txt >output 2>&1")
                        .c_str());
    std::getline(std::ifstream(temp.path() / "output"), output, '\0');
    EXPECT_TRUE(WIFEXITED(again) && WEXITSTATUS(again) == 0) << output;
}

}  // namespace
