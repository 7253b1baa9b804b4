/*
 * Turns the command line into one Options value, or throws with a message for the user. The words
 * are first gathered by name without being judged, then applied on top of the settings file, and
 * last checked against each other. So the order of the options on the line does not matter, except
 * that the last of a repeated option counts.
 */
#include "app/Options.h"

#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>

const char* const Options::USAGE = R"(Usage: zarmenia [options]
  --settings FILE     read the settings from FILE (default: ./settings.json, if there is one)
  --data-dir DIR      keep the saves in DIR
  --install-dir DIR   take textfile/ and assets/ from DIR
  --device NAME       behave as on a desktop, ios, ipad or android device
  --screen WxH        the pixels of that device's screen
  --clip NAME         show one clip instead of the game
  --headless          run without window, sound or real time; needs --script
  --script FILE       the commands to play: tap PATH | tap X Y | wait FRAMES | shot FILE.png |
                      expect PATH visible|hidden | deactivate | activate | sleep SECONDS |
                      press|move|release PATH | press|move|release X Y | drag X Y FRAMES | settle |
                      dismiss PATH | check;
                      every shot and check looks at the screen as a player would, and fails on a fault
  --screen-allowances FILE  the faults that the screen check leaves alone (tests/e2e/screen_allowances.txt)
  --seed N            fix every random draw of a headless run (stock, lucky bags, remarks) to N
  --help              show this text
)";

Options Options::parse(std::span<char*> arguments) {
    Options options;
    // The keys are also the list of known options that take a value; an entry without a value
    // means that the option was not given.
    std::map<std::string, std::optional<std::string>> values = {
        {"--settings", {}}, {"--data-dir", {}}, {"--install-dir", {}}, {"--device", {}},           {"--screen", {}},
        {"--clip", {}},     {"--script", {}},   {"--seed", {}},        {"--screen-allowances", {}}};
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string word = arguments[at];
        // The loop goes on after this, so a wrong option elsewhere on the line still throws.
        if (word == "--help") {
            options.help = true;
        } else if (word == "--headless") {
            options.headless = true;
        } else if (!values.contains(word)) {
            throw std::runtime_error("unknown option \"" + word + "\" (see --help)");
        } else if (++at == arguments.size()) {
            // The next word is taken as the value whatever it looks like: "--clip --headless" asks
            // for a clip named "--headless".
            throw std::runtime_error(word + " needs a value");
        } else {
            values[word] = arguments[at];
        }
    }

    rt::Settings& settings = options.settings;
    const std::string file = values["--settings"].value_or("settings.json");
    // A file that was named is always loaded, while the default one is passed over when it does
    // not exist. The options below come after the load so that they override what the file says.
    if (values["--settings"] || std::filesystem::exists(file)) settings.load(file);
    if (const auto& folder = values["--data-dir"]) settings.dataDir = *folder;
    if (const auto& folder = values["--install-dir"]) settings.installDir = *folder;
    if (const auto& device = values["--device"]) settings.device = *device;
    if (const auto& screen = values["--screen"]) settings.setScreen(*screen);
    options.clip = values["--clip"].value_or("");
    options.script = values["--script"].value_or("");
    // The two sides are equal in just the two wrong cases: headless without a script (true, true)
    // and a script without headless (false, false).
    if (options.headless == options.script.empty()) throw std::runtime_error("--headless and --script go together");
    options.screenAllowances = values["--screen-allowances"].value_or("");
    if (!options.screenAllowances.empty() && !options.headless)
        throw std::runtime_error("--screen-allowances is for a headless run");
    if (const auto& seed = values["--seed"]) {
        if (!options.headless) throw std::runtime_error("--seed is for a headless run");
        const char* end = seed->data() + seed->size();
        std::uint64_t number = 0;
        const auto [stop, error] = std::from_chars(seed->data(), end, number);
        // Reading must use up the whole text: "12x" yields 12 but stops at the x, "-1" has no
        // unsigned reading, and a number above 64 bits sets the error.
        if (seed->empty() || error != std::errc{} || stop != end) {
            throw std::runtime_error("--seed \"" + *seed + "\" is not a whole number from 0 to 18446744073709551615");
        }
        options.seed = number;
    }
    return options;
}
