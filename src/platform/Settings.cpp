/*
 * Fills the settings from a JSON file and works out the default folders. A Settings object starts
 * from its member initialisers, two of which call the default functions here; load() then replaces
 * the values that the file names. It does so field by field, so a failure halfway leaves the
 * earlier fields already taken over. setScreen() checks a size completely before it stores either
 * side, so width and height change together or not at all.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/asset/JsonField.h"

namespace rt {

namespace fs = std::filesystem;

void Settings::load(const fs::path& file) {
    const JsonField root = JsonField::load(file);
    root.allowOnly({"appServerHost", "pushServerHost", "privacyHost", "adInPlaceHost", "otherAppIds", "dataDir",
                    "device", "screen", "language", "windowScale", "sound"});
    if (auto field = root.find("appServerHost")) appServerHost = field->text();
    if (auto field = root.find("pushServerHost")) pushServerHost = field->text();
    if (auto field = root.find("privacyHost")) privacyHost = field->text();
    if (auto field = root.find("adInPlaceHost")) adInPlaceHost = field->text();
    if (auto field = root.find("otherAppIds")) {
        otherAppIds.clear();
        for (const JsonField& id : field->items(3, 3))
            otherAppIds.push_back(id.whole(0, std::numeric_limits<int>::max()));
    }
    // A relative dataDir counts from the folder of the settings file, not from the working
    // directory; an absolute one replaces that folder, as the path operator does.
    if (auto field = root.find("dataDir")) dataDir = file.parent_path() / field->text();
    if (auto field = root.find("device")) {
        device = field->choice<const char*>(
            {{"desktop", "desktop"}, {"ios", "ios"}, {"ipad", "ipad"}, {"android", "android"}});
    }
    if (auto field = root.find("screen")) {
        const std::string size = field->text();
        try {
            setScreen(size);
        } catch (const std::runtime_error& error) {
            field->fail(error.what());
        }
    }
    if (auto field = root.find("language")) language = field->text();
    if (auto field = root.find("windowScale")) windowScale = field->number(0, 4);
    if (auto field = root.find("sound")) sound = field->flag();
}

void Settings::setScreen(const std::string& size) {
    constexpr int MAX_RATIO = 4;
    // No phone, tablet or desktop screen is smaller or larger, and a larger one would only eat memory.
    constexpr int MIN_SIDE = 240;
    constexpr int MAX_SIDE = 4096;
    std::istringstream in(size);
    int width = 0;
    int height = 0;
    char cross = 0;
    // Requiring the end of the text refuses anything after the height, and the tests for zero must
    // come before the divisions. The ratio is a whole-number division: 959x240 gives 3 and passes,
    // 960x240 gives 4 and is refused.
    if (!(in >> width >> cross >> height) || !in.eof() || cross != 'x' || width <= 0 || height <= 0 ||
        width / height >= MAX_RATIO || height / width >= MAX_RATIO) {
        throw std::runtime_error("\"" + size + "\" is not a screen size such as 750x1334");
    }
    if (std::min(width, height) < MIN_SIDE || std::max(width, height) > MAX_SIDE) {
        throw std::runtime_error("\"" + size + "\" is not the screen of any device: each side is from " +
                                 std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE) + " pixels");
    }
    screenWidth = width;
    screenHeight = height;
}

fs::path Settings::defaultDataDir() {
    // The variable counts as unset when it is empty; otherwise the folder would become relative to
    // the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "zarmenia";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/zarmenia";
}

fs::path Settings::defaultInstallDir() {
    std::error_code ignored;
    // A link that cannot be read gives an empty path. It has to be ruled out before the folder
    // test, which would otherwise look for "assets" in the working directory.
    const fs::path beside = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    return !beside.empty() && fs::is_directory(beside / "assets", ignored) ? beside : fs::path(ZARMENIA_SOURCE_DIR);
}

}  // namespace rt
