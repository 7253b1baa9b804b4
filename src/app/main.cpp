/*
 * Starts the program in one of two ways: in a window on the system clock, or as a scripted run on
 * a clock set by hand. Both build a runtime and pass it to launch, which starts either the whole
 * game or a single clip. Exceptions that reach main become one line on the error stream and a
 * failing exit code, while errors given to the runtime's handler in a scripted run only mark that
 * run as failed.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "ads/RegistAds.h"
#include "app/Options.h"
#include "appraisal/AppraisalAssets.h"
#include "appraisal/RegistAppraisal.h"
#include "media/MediaAssets.h"
#include "media/RegistMedia.h"
#include "parts/RegistParts.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/device/Window.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/drive/Script.h"
#include "platform/sound/SoundBackend.h"
#include "shell/Main.h"
#include "shell/ScreenRoles.h"
#include "state/MyUtil.h"
#include "story/RegistStory.h"
#include "town/RegistTown.h"

namespace {

void launch(const Options& options, rt::Runtime& runtime) {
    if (options.clip.empty()) {
        registMedia();
        registParts();
        registTown();
        registAppraisal();
        registStory();
        registAds();
        Main::launch();
        return;
    }
    // The layout alone: the class behind a clip may need the running game.
    registerMediaAssets(runtime.assets());
    registerAppraisalAssets(runtime.assets());
    runtime.stage().addNew<rt::MovieClip>(options.clip);
}

// A device that cannot be opened costs the sound, not the game: the reason is printed and the
// silent backend takes over. With sound switched off in the settings the same backend is used
// without a message.
std::unique_ptr<rt::SoundBackend> openSound(const rt::Settings& settings) {
    try {
        if (settings.sound) return rt::openAudioDevice();
    } catch (const std::runtime_error& error) {
        std::cerr << "zarmenia: " << error.what() << "; playing without sound\n";
    }
    return std::make_unique<rt::SilentBackend>();
}

int playInWindow(const Options& options) {
    rt::SystemTime time;
    rt::Runtime runtime(options.settings, time, openSound(options.settings));
    launch(options, runtime);
    rt::Window(runtime, Main::appName).run();
    return EXIT_SUCCESS;
}

/// The allowances for faults still to be mended that the run needed, so that a mend shows which can go.
void reportAllowances(const rt::Driver& driver) {
    for (const rt::ScreenAllowance* allowance : driver.usedAllowances) {
        if (allowance->pending) std::cerr << "zarmenia: the screen check needed " << allowance->where << "\n";
    }
}

int playScript(const Options& options) {
    std::ifstream script(options.script);
    // Opening a directory as a stream can succeed on some systems, so that case is asked for
    // separately.
    if (!script || std::filesystem::is_directory(options.script))
        throw std::runtime_error(options.script + ": cannot be read");

    rt::ManualTime time;
    // The manual clock starts at the present date.
    time.setEpochMs(rt::SystemTime().epochMs());
    rt::Runtime runtime(options.settings, time);
    int status = EXIT_SUCCESS;
    // The earlier handler is copied into the new one before it is replaced, so errors are still
    // reported as before. Being set ahead of launch, it also counts errors raised while the game
    // starts.
    runtime.onError = [&status, report = runtime.onError](const std::exception& error) {
        report(error);
        status = EXIT_FAILURE;
    };
    // Seeding comes before launch so that draws made during the start are fixed too.
    if (options.seed) MyUtil::seedRandom(*options.seed);
    launch(options, runtime);
    rt::Driver driver(runtime, time);
    driver.checksShots = true;
    driver.screenRoles = gameScreenRoles();
    if (!options.screenAllowances.empty()) {
        std::ifstream list(options.screenAllowances);
        if (!list) throw std::runtime_error(options.screenAllowances + ": cannot be read");
        driver.screenAllowances = rt::readScreenAllowances(list, options.screenAllowances);
    }
    try {
        rt::runScript(driver, script, options.script);
    } catch (...) {
        // A failed run also lists the allowances it used up to then, and the exception goes on to
        // main.
        reportAllowances(driver);
        throw;
    }
    reportAllowances(driver);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The first argument is the program's own name and is skipped.
        const Options options = Options::parse({argv + 1, argv + argc});
        if (options.help) {
            std::cout << Options::USAGE;
            return EXIT_SUCCESS;
        }
        return options.headless ? playScript(options) : playInWindow(options);
    } catch (const std::exception& error) {
        std::cerr << "zarmenia: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
