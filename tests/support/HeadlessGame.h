#pragma once

#include "shell/Main.h"
#include "support/Headless.h"

/// The whole game, headless. Change `settings` first where needed, then launch.
class HeadlessGame : public Headless {
public:
    /// Starts the app afresh, with seeded randomness, up to the first tick. A second call is a restart.
    Main& launch();
    /// Launches and runs until the title has started and the curtain has gone; the game state exists by then.
    Main& launchToTitle();
    /// Runs frames until the scene change is over and the curtain has gone. Throws if that never happens.
    void finishSceneChange();

    /// Makes settings.installDir a temporary copy whose textfile/ can be rewritten, and returns that folder.
    std::filesystem::path useOwnMasterFiles();

    Main& app() { return *Main::getInstance(); }
};
