#include "platform/drive/Script.h"

#include <charconv>
#include <iterator>
#include <sstream>

#include "platform/display/BitmapData.h"

namespace rt {
namespace {

template <class Number>
Number numberOf(const std::string& word) {
    Number value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) {
        throw std::runtime_error("\"" + word + "\" is not a number");
    }
    return value;
}

void runCommand(Driver& driver, const std::vector<std::string>& words) {
    const auto is = [&](const char* command, std::size_t arguments) {
        return words[0] == command && words.size() == arguments + 1;
    };
    if (is("tap", 1)) {
        driver.tap(words[1]);
    } else if (is("tap", 2)) {
        driver.tap(Point{numberOf<double>(words[1]), numberOf<double>(words[2])});
    } else if (is("press", 1) || is("move", 1) || is("release", 1)) {
        if (words[0] == "press") driver.press(std::string_view(words[1]));
        if (words[0] == "move") driver.moveTo(std::string_view(words[1]));
        if (words[0] == "release") driver.release(std::string_view(words[1]));
    } else if (is("press", 2) || is("move", 2) || is("release", 2)) {
        const Point point{numberOf<double>(words[1]), numberOf<double>(words[2])};
        if (words[0] == "press") driver.press(point);
        if (words[0] == "move") driver.moveTo(point);
        if (words[0] == "release") driver.release(point);
    } else if (is("drag", 3)) {
        driver.drag(Point{numberOf<double>(words[1]), numberOf<double>(words[2])}, numberOf<int>(words[3]));
    } else if (is("wait", 1)) {
        driver.step(numberOf<int>(words[1]));
    } else if (is("shot", 1)) {
        driver.screenshot().savePng(words[1]);
    } else if (is("expect", 2) && (words[2] == "visible" || words[2] == "hidden")) {
        if (driver.isVisible(words[1]) != (words[2] == "visible")) {
            throw std::runtime_error("\"" + words[1] + "\" is not " + words[2]);
        }
    } else if (is("deactivate", 0)) {
        driver.deactivate();
    } else if (is("activate", 0)) {
        driver.activate();
    } else if (is("sleep", 1)) {
        driver.sleep(numberOf<double>(words[1]));
    } else {
        throw std::runtime_error("unknown command, or wrong arguments for \"" + words[0] + "\"");
    }
}

}  // namespace

void runScript(Driver& driver, std::istream& script, const std::string& source) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::istringstream command(line.substr(0, line.find('#')));
        const std::vector<std::string> words(std::istream_iterator<std::string>(command), {});
        try {
            if (!words.empty()) runCommand(driver, words);
        } catch (const std::exception& error) {
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

}  // namespace rt
