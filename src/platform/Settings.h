#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace rt {

/// What differs between installations: settings.json and the command line fill it.
struct Settings {
    std::string appServerHost = "app.zarmenia.example";
    std::string pushServerHost = "push.zarmenia.example";
    std::string privacyHost = "www.zarmenia.example";
    /// The host (with an optional path) of the outside ad network whose pages the own full-screen advert and the app
    /// wall open inside their page instead of the system browser.
    std::string adInPlaceHost = "ad-network.example";
    std::vector<int> otherAppIds = {101, 102, 103};

    std::filesystem::path dataDir = defaultDataDir();
    std::filesystem::path installDir = defaultInstallDir();

    std::string device = "desktop";  ///< a profile of Device: "desktop", "ios", "ipad" or "android"
    int screenWidth = 640;
    int screenHeight = 1120;
    std::string language = "ja";

    double windowScale = 0;  ///< 0 fits the window to the desktop
    bool sound = true;

    /// Takes over the values that a JSON file names. Throws std::runtime_error naming the file and the field.
    void load(const std::filesystem::path& file);
    /// Takes a size such as "750x1334". Throws std::runtime_error for anything else.
    void setScreen(const std::string& size);

    static std::filesystem::path defaultDataDir();
    static std::filesystem::path defaultInstallDir();
};

}  // namespace rt
