#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/Main.h"
#include "support/Headless.h"

/// The whole game, headless. Change `settings` first where needed, then launch.
class HeadlessGame : public Headless {
public:
    /// Starts the app afresh, with randomness seeded as `--seed` does, up to the first tick. A second call is a
    /// restart. The driver's screen check knows the game's roles and the e2e scripts' allowances.
    Main& launch(std::uint64_t seed = 1);
    /// Launches and runs until the title has started and the curtain has gone; the game state exists by then.
    Main& launchToTitle();
    /// Runs frames until the scene change is over and the curtain has gone. Throws if that never happens.
    void finishSceneChange();

    /// Makes settings.installDir a temporary copy whose textfile/ can be rewritten, and returns that folder.
    std::filesystem::path useOwnMasterFiles();

    Main& app() { return *Main::getInstance(); }

    /// The sounds playing now, by asset name, oldest first.
    std::vector<std::string> sounding();
    bool heard(const std::string& asset);
    /// Stops every effect.
    void quiet();
};
