/*
 * Launches the game on a fresh headless runtime and steps it until a scene has settled. Settings
 * are read when launch() restarts the runtime, so useOwnMasterFiles() takes effect only at the
 * next launch.
 */
#include "support/HeadlessGame.h"

#include <algorithm>
#include <fstream>

#include "ads/RegistAds.h"
#include "appraisal/RegistAppraisal.h"
#include "media/RegistMedia.h"
#include "media/SoundMaster.h"
#include "parts/RegistParts.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "shell/Loading.h"
#include "shell/SceneController.h"
#include "shell/ScreenRoles.h"
#include "state/MyUtil.h"
#include "story/RegistStory.h"
#include "town/RegistTown.h"

namespace fs = std::filesystem;

Main& HeadlessGame::launch(std::uint64_t seed) {
    // Makes a new driver too, so the roles and allowances have to be set after it, on every
    // launch.
    restart();
    // A test may look at any frame as the e2e scripts' shots are looked at.
    driver->screenRoles = gameScreenRoles();
    std::ifstream allowances(ZARMENIA_SOURCE_DIR "/tests/e2e/screen_allowances.txt");
    driver->screenAllowances = rt::readScreenAllowances(allowances, "tests/e2e/screen_allowances.txt");
    // Seeded before the app starts, so that random draws during the start repeat as well.
    MyUtil::seedRandom(seed);
    // As the app does at start-up. Registering again changes nothing, unless a test registered its own class.
    registMedia();
    registParts();
    registTown();
    registAppraisal();
    registStory();
    registAds();
    return Main::launch();
}

Main& HeadlessGame::launchToTitle() {
    launch();
    finishSceneChange();
    return app();
}

void HeadlessGame::finishSceneChange() {
    constexpr int MAX_FRAMES = 200;
    // The curtain has a parent as long as it is on the display list. If it is already gone, no
    // frame runs.
    for (int frame = 0; app().sceneController->loading->parent(); ++frame) {
        if (frame == MAX_FRAMES) {
            // Taking the errors puts the first of them into the exception and keeps them from
            // being reported again when the fixture ends.
            const std::vector<std::string> errors = takeErrors();
            throw std::runtime_error("the scene change does not end" + (errors.empty() ? "" : ": " + errors.front()));
        }
        driver->step();
    }
}

fs::path HeadlessGame::useOwnMasterFiles() {
    const fs::path own = temp.path() / "install";
    // False when the folder exists, so a second call keeps the files a test has rewritten.
    if (create_directory(own)) {
        const fs::path shipped = ZARMENIA_SOURCE_DIR;
        create_directory_symlink(shipped / "assets", own / "assets");
        // Without the recursive option this copies the files directly in textfile/ but not its
        // subfolders.
        copy(shipped / "textfile", own / "textfile");
        copy(shipped / (std::string(Main::appPrefix) + "DB_Master.db"), own);
        copy(shipped / "app.xml", own);
    }
    settings.installDir = own;
    return own / "textfile";
}

std::vector<std::string> HeadlessGame::sounding() {
    std::vector<std::string> names;
    for (const auto& channel : runtime->sound().playing()) names.push_back(channel->sound().name);
    return names;
}

bool HeadlessGame::heard(const std::string& asset) {
    return std::ranges::count(sounding(), asset) > 0;
}

void HeadlessGame::quiet() {
    app().soundMaster->stopSEAll();
}
