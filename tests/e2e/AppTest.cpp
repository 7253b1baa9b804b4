/*
 * Runs the built program as a separate process in a temporary folder and judges it by exit code,
 * printed output, screenshots and save files. Most tests go through play(), which writes a script
 * and hands it to shell(); the window test calls shell() directly because it must signal the
 * running process. Saves stay in the folder between runs of one test, so a second run continues
 * the first one's game unless they are removed. The last test works in-process and draws the clips
 * directly.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "platform/display/MovieClip.h"
#include "support/ExpectedImage.h"
#include "support/HeadlessGame.h"

namespace {

using testing::HasSubstr;

/// Runs the real program in a temporary folder.
struct AppTest : testing::Test {
    /// The servers are a closed port of this machine, so that no request leaves it. Its refusals come in real time,
    /// not on the script's clock, so a script waits out what waits for them: a continued run's full-screen advert
    /// covers the title for up to 3 s.
    AppTest() {
        temp.write(
            "settings.json",
            R"({"appServerHost": "127.0.0.1:1", "pushServerHost": "127.0.0.1:1", "privacyHost": "127.0.0.1:1"})");
    }
    // The braces group the whole command, so the redirection catches stdout and stderr of each
    // part of it, background processes included. Returns the shell's exit code, or -1 if the shell
    // itself did not exit normally.
    int shell(const std::string& command) {
        const int status =
            std::system(("cd '" + temp.path().string() + "' && { " + command + "; } >output 2>&1").c_str());
        // With a zero byte as the delimiter, getline takes the whole text, newlines included.
        std::getline(std::ifstream(temp.path() / "output"), output, '\0');
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The script is always named play.txt and overwritten by each call, which is why the expected
    // complaints begin with "play.txt:" and a line number.
    int play(const std::string& script, const std::string& options = "") {
        temp.write("play.txt", script);
        return shell(game + " --headless --script play.txt " + options);
    }

    // The data folder is relative and shell() changes into the temporary folder first, so saves
    // land there.
    const std::string game = "'" ZARMENIA_EXECUTABLE "' --data-dir saves";
    TempDir temp;
    std::string output;
};

TEST_F(AppTest, ANewPlayerReachesTheMapAndALongAbsenceLeadsBackToTheTitle) {
    // The two absences stand on either side of the limit: after 899 seconds the map is still
    // there, after 900 the title has replaced it. The screenshot is taken before the first tap,
    // while the title is still up.
    ASSERT_EQ(play(R"(
        expect Loading visible
        wait 24
        expect Loading hidden
        wait 48
        shot title.png
        tap TitleScene.shokai_menu
        wait 24
        # The opening, which a first game cannot skip: a tap at each of its stops, and OK on its two dialogs.
        expect StoryPlayer.skip_btn hidden
        wait 110
        tap 320 600
        wait 70
        tap 320 600
        wait 130
        tap 320 600
        wait 24
        tap NoticeFundDialog.ok_btn
        wait 5
        tap 320 600
        wait 80
        tap 320 600
        wait 55
        tap 320 600
        wait 105
        tap 320 600
        wait 15
        tap 320 600
        wait 45
        tap NoticeChapterDialog.ok_btn
        wait 80
        tap 320 600
        wait 55
        tap 320 600
        wait 80
        tap 320 600
        wait 270
        wait 24
        expect StoryPlayer hidden

        deactivate
        sleep 899
        activate
        wait 24
        expect MapScene visible

        deactivate
        sleep 900
        activate
        wait 24
        expect MapScene hidden
        expect TitleScene visible)"),
              0)
        << output;
    EXPECT_TRUE(matchesExpectedImage(*rt::BitmapData::loadPng(temp.path() / "title.png"), "title"));

    // The second run shows its full-screen advert at the title until its page fails, when the closed port's refusal
    // comes in real time, or for 3 s.
    EXPECT_EQ(play("wait 96\ntap continue_btn\nwait 24\nexpect MapScene visible\nexpect StoryPlayer hidden"), 0)
        << "the next run continues the game: " << output;
}

TEST_F(AppTest, ASeedFixesWhatTheShopsSell) {
    // Into the first shop of the first day, whose window shows the day's stock.
    std::ifstream firstDay(std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/first_day.txt");
    // Copies the first-day script up to the marker comment, which must keep its opening words:
    // without a match the loop would copy the script to its end.
    std::string intoTheShop;
    for (std::string line; std::getline(firstDay, line) && !line.starts_with("# The shop's first-purchase");) {
        intoTheShop += line + "\n";
    }
    // Removing the saves makes each call a new game. Otherwise the second call would continue the
    // first one's save, and the script's opening taps would not fit.
    const auto shopWith = [&](const std::string& seed, const std::string& shot) {
        std::filesystem::remove_all(temp.path() / "saves");
        EXPECT_EQ(play(intoTheShop + "wait 1\nshot " + shot, "--seed " + seed), 0) << output;
        std::ifstream file(temp.path() / shot, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string first = shopWith("7", "a.png");
    // A missing screenshot reads as an empty string, and two of those would be equal; this check
    // keeps the next one meaningful.
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(shopWith("7", "b.png") == first);
    EXPECT_FALSE(shopWith("12345", "c.png") == first);
}

TEST_F(AppTest, ShowsAClipByItself) {
    EXPECT_EQ(play("expect PlainPop.ok_btn visible\nexpect Main hidden", "--clip PlainPop"), 0) << output;
}

TEST_F(AppTest, WhatGoesWrongIsNamedAndFailsTheRun) {
    // Each case must exit with 1 and print the given fragment. Script errors carry the line
    // number, so the failing expect on the second line gives "play.txt:2". The drag of 2073601
    // frames is one more than the maximum named in the wait message. "play.txt/saves" cannot be
    // created because play() has just written play.txt as a file.
    const struct {
        const char* script;
        const char* options;
        const char* complaint;
    } cases[] = {{"wait 24\nexpect MapScene visible", "", "play.txt:2"},
                 {"", "--clip Nothing", "\"Nothing\""},
                 {"", "--fast", "\"--fast\""},
                 {"", "--device toaster", "\"toaster\""},
                 {"", "--screen", "--screen needs a value"},
                 {"", "--screen 640x9000", "\"640x9000\" is not a screen size"},
                 {"", "--screen 9000x640", "\"9000x640\" is not a screen size"},
                 {"", "--screen 1x1", "\"1x1\" is not the screen of any device"},
                 {"", "--screen 30000x30000", "\"30000x30000\" is not the screen of any device"},
                 {"", "--seed -3", "--seed \"-3\" is not a whole number"},
                 {"", "--seed 12x", "--seed \"12x\" is not a whole number"},
                 {"press 100 1200", "", "play.txt:1: 100 1200 is off the stage"},
                 {"wait 1\ndrag 100 100 -1", "", "play.txt:2: cannot drag over -1 frames"},
                 {"sleep 1e12", "", "play.txt:1: cannot sleep 1e12 seconds"},
                 {"wait 2147483647", "", "play.txt:1: cannot wait 2147483647 frames: at most 2073600"},
                 {"drag 100 100 2073601", "", "play.txt:1: cannot drag over 2073601 frames"},
                 {"", "--settings nowhere.json", "nowhere.json"},
                 {"", "--script nowhere.txt", "nowhere.txt"},
                 {"", "--data-dir play.txt/saves", "the data folder play.txt/saves cannot be created"},
                 {"", "--install-dir nowhere", "the install folder nowhere is missing"},
                 {"", "--install-dir play.txt", "the install folder play.txt is a file, not a folder"},
                 {"", "--install-dir partial", "the install folder partial lacks textfile/CatalogDataMaster.txt"}};
    // An install folder with the clips and the first master file only.
    temp.write("partial/textfile/ObjectDataMaster.txt", "");
    // The link makes the assets present, so the complaint about this folder can only come from its
    // text files. It has ObjectDataMaster.txt, even though empty, and the name reported is
    // therefore CatalogDataMaster.txt.
    create_directory_symlink(std::filesystem::path(ZARMENIA_SOURCE_DIR) / "assets", temp.path() / "partial/assets");
    for (const auto& [script, options, complaint] : cases) {
        EXPECT_EQ(play(script, options), 1) << options;
        EXPECT_THAT(output, HasSubstr(complaint));
    }

    // A line of a megabyte is named, not echoed whole.
    EXPECT_EQ(play("tap " + std::string(1 << 20, 'x')), 1);
    // The line is 4 + 1048576 bytes long, while the whole output must stay under 1000; the message
    // gives a size in bytes instead of the text.
    EXPECT_THAT(output, AllOf(HasSubstr("play.txt:1: "), HasSubstr("bytes)")));
    EXPECT_LT(output.size(), 1000u);
}

// SDL's dummy drivers let the windowed program run without a display or sound device. The loop
// polls for the backup and also ends if the process has died, so an early crash fails the test and
// does not hang it. After the signal, wait yields the program's exit code, and grep runs only if
// that is 0; the final code is 0 only if lastAppData is in the save too.
TEST_F(AppTest, TheWindowRunsUntilSigtermSuspendsAndEndsIt) {
    // The backup is rewritten when the first curtain closes, by which time the frame loop runs.
    EXPECT_EQ(shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + game + R"( & game=$!
                    until grep -qs etc_data_flags saves/tavrinDB_BACKUP.db || ! kill -0 $game; do sleep 0.1; done
                    kill -TERM $game; wait $game && grep -q lastAppData saves/tavrinDB.db)"),
              0)
        << output;
}

// The game is launched before any clip is built. Each file name without its extension serves as
// the clip name, and frames count from 1 up to and including totalFrames(). There are no
// expectations, so a clip fails the test by throwing or crashing while it is built or drawn; what
// the picture looks like is not checked.
TEST(ShippedClipsTest, EveryManifestBuildsAndDrawsEveryFrame) {
    HeadlessGame game;
    game.launchToTitle();
    for (const auto& file : std::filesystem::directory_iterator(game.settings.installDir / "assets/clips")) {
        rt::MovieClip clip(file.path().stem().string());
        rt::BitmapData picture(64, 64);
        for (int frame = 1; frame <= clip.totalFrames(); ++frame) {
            clip.gotoAndStop(frame);
            picture.draw(clip);
        }
    }
}

}  // namespace
