#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "AppServer.h"
#include "Seeds.h"
#include "platform/display/BitmapData.h"
#include "platform/drive/Driver.h"
#include "support/ExpectedImage.h"

namespace {

/// A script of tests/e2e, the save it starts from and its options.
struct Script {
    const char* name;
    std::function<void(SeededRun&)> seed;
    /// A fixed draw, so that the stock, the remarks and the tips come alike on every run.
    const char* options = "--seed 1";
    /// Whether its shots on the desktop are kept in tests/expected as screens_<shot>.png.
    bool keepsImages = false;
    /// Whether it plays a video, which only a phone's or a tablet's system has networks for.
    bool playsVideos = false;
};

/// Chapter 2 with its three days used up: the next start is the bad end.
void badEnd(SeededRun& run) {
    run.seed(2, 3, 35, 4);
}
/// Chapter 31 on its sixth day: the black market's door plays an ending.
void lastChapter(SeededRun& run) {
    run.seed(31, 5, 5000, 0);
}
void lastChapterComplete(SeededRun& run) {
    lastChapter(run);
    run.findAll(150);
}
/// A bag of fifteen, the most it holds, and the catalogue complete.
void fullBag(SeededRun& run) {
    seedGame(run, 14);
    run.findAll(150);
}

/// Chapter 1 at 20:50 on its first day: the next journey ends the day.
void lateEvening(SeededRun& run) {
    seedSave(run, [](HeadlessGame&, StatusManager&, DailyData& daily) {
        daily.setHour(20);
        daily.setMinute(50);
    });
}

/// Chapter 1 past its lessons at 11:00, with 5 gems: room for two videos' gems.
void videoGems(SeededRun& run) {
    seedSave(run, [](HeadlessGame&, StatusManager& manager, DailyData& daily) {
        daily.setHour(11);
        manager.setGem(5);
    });
}

const Script SCRIPTS[] = {
    {"first_day.txt", {}, "--seed 2"},
    {"first_purchase.txt", {}},
    {"chapter_story.txt", [](SeededRun& run) { seedChapterEnd(run); }},
    {"deadline_day.txt", [](SeededRun& run) { seedDeadlineDay(run); }},
    {"deadline_ledger.txt", [](SeededRun& run) { seedDeadlineDay(run); }, "--seed 1", true},
    {"storage_desk.txt", [](SeededRun& run) { seedGame(run); }},
    {"order_handover.txt", [](SeededRun& run) { seedGame(run); }},
    {"storage_full_bag.txt", fullBag, "--seed 1", true},
    {"bad_end_retry.txt", badEnd},
    {"bad_end_title.txt", badEnd},
    {"bad_end_movie.txt", badEnd, "--seed 1", true},
    {"quick_retry.txt", [](SeededRun& run) { run.seed(2, 2, 500, 4); }},
    {"new_game.txt", [](SeededRun& run) { run.seed(3, 0, 300, 4); }},
    {"ending_1.txt", lastChapter},
    {"ending_1_card.txt", lastChapter, "--seed 1", true},
    {"ending_2.txt", lastChapterComplete},
    {"ending_2_card.txt", lastChapterComplete, "--seed 1", true},
    {"map_day_end.txt", lateEvening, "--seed 1", true},
    {"video_reward.txt", videoGems, "--seed 1", false, true},
};

/// A device, as the settings name it, and its screen.
struct Profile {
    const char* device;
    const char* screen;
};

const Profile PROFILES[] = {
    {"desktop", "640x1120"},
    {"ios", "750x1624"},
    {"ipad", "768x1024"},
    {"android", "640x1120"},
};

/// The script as it plays against the server: the answers are waited for before every look, so that the adverts
/// show alike on every run, and the run's own full-screen advert, which the server's page keeps up, is closed.
std::string againstTheServer(const std::string& name) {
    std::ifstream file(std::string(ZARMENIA_SOURCE_DIR) + "/tests/e2e/" + name);
    std::ostringstream played;
    // The first second: the answers that the title waits for come in before its own clock gives up on them.
    for (int frame = 0; frame < 24; ++frame) played << "wait 1\nsettle\n";
    bool closed = false;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        if (std::regex_match(line, std::regex(" *(shot|check)\\b.*"))) played << "settle\n";
        ++number;
        // Kept to be looked at, a check's frame is a shot too, named by the script's line.
        if (std::getenv("ZARMENIA_KEEP_SHOTS") && line == "check")
            line = "shot check_" + std::to_string(number) + ".png";
        played << line << "\n";
        if (!closed && std::regex_match(line, std::regex("wait [0-9]+\\b.*"))) {
            played << "settle\nwait 4\ncheck\ndismiss Zengamen.ad_waku.close_btn\nwait 12\n";
            closed = true;
        }
    }
    return played.str();
}

void PrintTo(const Script& script, std::ostream* out) {
    *out << script.name;
}
void PrintTo(const Profile& profile, std::ostream* out) {
    *out << profile.device << " " << profile.screen;
}

/// Each script played by the real program on each device, against zarmenia-server so that the footer banner and
/// the rectangles show, with the screen check looking at every shot and check.
struct ScreensTest : testing::TestWithParam<std::tuple<Script, Profile>> {
    ScreensTest() : server(run.temp.path() / "server.log") {}

    SeededRun run;
    AppServer server;
};

TEST_P(ScreensTest, EveryShotAndCheckPassesTheScreenCheckWithTheAdvertsShowing) {
    const auto& [script, profile] = GetParam();
    if (script.seed) script.seed(run);
    run.temp.write("settings.json", R"({"appServerHost": ")" + server.host() + R"(", "pushServerHost": ")" +
                                        server.host() + R"(", "privacyHost": "127.0.0.1:1", "device": ")" +
                                        profile.device + R"(", "screen": ")" + profile.screen + R"("})");
    run.temp.write(script.name, againstTheServer(script.name));
    const bool passed = run.playFile((run.temp.path() / script.name).string(), script.options);
    // To look at the shots and the checks' frames: ZARMENIA_KEEP_SHOTS=FOLDER keeps them there, named by the device.
    if (const char* keep = std::getenv("ZARMENIA_KEEP_SHOTS")) {
        for (const auto& file : std::filesystem::directory_iterator(run.temp.path())) {
            if (file.path().extension() != ".png") continue;
            std::filesystem::copy_file(
                file.path(),
                std::filesystem::path(keep) / (std::string(profile.device) + "_" + file.path().filename().string()),
                std::filesystem::copy_options::overwrite_existing);
        }
    }
    if (!passed && run.output.find(rt::Driver::BLOCKED_BY_PENDING_MEND) != std::string::npos)
        GTEST_SKIP() << run.output;
    EXPECT_TRUE(passed) << run.output;
    if (!passed || !script.keepsImages || profile.device != std::string("desktop")) return;
    std::vector<std::filesystem::path> shots;
    for (const auto& file : std::filesystem::directory_iterator(run.temp.path())) {
        const std::string name = file.path().filename().string();
        if (file.path().extension() == ".png" && !name.starts_with("check_")) shots.push_back(file.path());
    }
    EXPECT_FALSE(shots.empty());
    for (const auto& shot : shots) {
        EXPECT_TRUE(matchesExpectedImage(*rt::BitmapData::loadPng(shot), "screens_" + shot.stem().string()));
    }
}

/// Every script on every device that can play it.
std::vector<std::tuple<Script, Profile>> runs() {
    std::vector<std::tuple<Script, Profile>> all;
    for (const Script& script : SCRIPTS) {
        for (const Profile& profile : PROFILES) {
            if (!script.playsVideos || profile.device != std::string("desktop")) all.emplace_back(script, profile);
        }
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(OnEveryDevice, ScreensTest, testing::ValuesIn(runs()),
                         [](const testing::TestParamInfo<ScreensTest::ParamType>& info) {
                             std::string name = std::get<0>(info.param).name;
                             name = name.substr(0, name.find('.')) + "_on_" + std::get<1>(info.param).device;
                             return name;
                         });

}  // namespace
