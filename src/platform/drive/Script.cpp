/*
 * Runs a text script against a Driver, one command a line. Each line loses its comment, is split
 * into words and matched by name and argument count, and its numbers are checked before the driver
 * is called with them. The first error ends the run: it is thrown again with the source and line
 * number in front, and what earlier lines did to the driver stays done.
 */
#include "platform/drive/Script.h"

#include <charconv>
#include <iterator>
#include <sstream>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

namespace rt {
namespace {

// The whole word must be the number: "12px" stops short of the end and "1.5" fails as an int.
// from_chars skips no leading space, takes no leading "+" and ignores the locale. It does read
// "nan" and "inf" as doubles, so these are refused separately, and callers can compare ranges
// without minding NaN.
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

/// A count of frames or seconds, which cannot run backwards.
template <class Number>
Number lengthOf(const std::string& word, const char* unit, const char* verb = "wait") {
    const Number value = numberOf<Number>(word);
    if (value < 0)
        throw std::runtime_error(std::string("cannot ") + verb + " " + word + " " + unit + ": expected 0 or more");
    return value;
}

/// The wall clock counts milliseconds; a century at a time keeps it far from its end.
constexpr double MAX_SLEEP_SECONDS = 100 * 365.25 * 24 * 60 * 60;
/// A day of play at 24 frames a second: more than any script needs, and seconds to run headless, not hours.
constexpr int MAX_FRAMES = 24 * 60 * 60 * 24;
/// An error names what it found; a line of a megabyte is not echoed whole.
constexpr std::size_t MAX_ERROR_BYTES = 200;

// The verb only words the error: "drag over" gives "cannot drag over -1 frames". The limit itself,
// 2073600, is still accepted.
int framesOf(const std::string& word, const char* verb) {
    const int frames = lengthOf<int>(word, "frames", verb);
    if (frames > MAX_FRAMES) {
        throw std::runtime_error(std::string("cannot ") + verb + " " + word + " frames: at most " +
                                 std::to_string(MAX_FRAMES) + " (a day at 24 frames a second)");
    }
    return frames;
}

/// Cut on a character's first byte, so that what is left is still UTF-8.
std::string cut(const std::string& text) {
    if (text.size() <= MAX_ERROR_BYTES) return text;
    // Here text[end] is the first byte dropped. If a three-byte character fills bytes 199 to 201,
    // byte 200 is a continuation byte, so end steps back to 199 and the character goes whole.
    std::size_t end = MAX_ERROR_BYTES;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
}

double sleepOf(const std::string& word) {
    const double seconds = lengthOf<double>(word, "seconds");
    if (seconds > MAX_SLEEP_SECONDS) {
        throw std::runtime_error("cannot sleep " + word + " seconds: the clock takes at most " +
                                 std::to_string(static_cast<std::int64_t>(MAX_SLEEP_SECONDS)) + " (a hundred years)");
    }
    return seconds;
}

// The ranges are half open: 0 is on the stage, while x equal to WIDTH or y equal to HEIGHT is
// already off it.
Point stagePointOf(const std::string& x, const std::string& y) {
    const Point point{numberOf<double>(x), numberOf<double>(y)};
    if (!(point.x >= 0 && point.x < Stage::WIDTH && point.y >= 0 && point.y < Stage::HEIGHT)) {
        throw std::runtime_error(x + " " + y + " is off the stage, which spans 0 0 to " + std::to_string(Stage::WIDTH) +
                                 " " + std::to_string(Stage::HEIGHT));
    }
    return point;
}

// Needs at least one word, since words[0] is read unchecked; runScript skips empty lines. A known
// command with the wrong number of arguments matches no branch and ends in the last error.
void runCommand(Driver& driver, const std::vector<std::string>& words) {
    const auto is = [&](const char* command, std::size_t arguments) {
        return words[0] == command && words.size() == arguments + 1;
    };
    if (is("tap", 1)) {
        driver.tap(words[1]);
    } else if (is("tap", 2)) {
        driver.tap(stagePointOf(words[1], words[2]));
    } else if (is("press", 1) || is("move", 1) || is("release", 1)) {
        if (words[0] == "press") driver.press(std::string_view(words[1]));
        if (words[0] == "move") driver.moveTo(std::string_view(words[1]));
        if (words[0] == "release") driver.release(std::string_view(words[1]));
    } else if (is("press", 2) || is("move", 2) || is("release", 2)) {
        const Point point = stagePointOf(words[1], words[2]);
        if (words[0] == "press") driver.press(point);
        if (words[0] == "move") driver.moveTo(point);
        if (words[0] == "release") driver.release(point);
    } else if (is("drag", 3)) {
        driver.drag(stagePointOf(words[1], words[2]), framesOf(words[3], "drag over"));
    } else if (is("wait", 1)) {
        driver.step(framesOf(words[1], "wait"));
    } else if (is("shot", 1)) {
        // Saved before the check, so the picture is there to look at when the check throws.
        driver.screenshot().savePng(words[1]);
        if (driver.checksShots) driver.checkScreen();
    } else if (is("dismiss", 1)) {
        // An object that is not visible is passed over without an error, so a script can close
        // what may or may not be open.
        if (driver.isVisible(words[1])) driver.tap(words[1]);
    } else if (is("settle", 0)) {
        driver.settle();
    } else if (is("check", 0)) {
        driver.checkScreen();
    } else if (is("expect", 2) && (words[2] == "visible" || words[2] == "hidden")) {
        // With "hidden" the right side is false, so a visible object differs from it and throws.
        // Any third word but these two never gets here and is reported as an unknown command.
        if (driver.isVisible(words[1]) != (words[2] == "visible")) {
            throw std::runtime_error("\"" + words[1] + "\" is not " + words[2]);
        }
    } else if (is("deactivate", 0)) {
        driver.deactivate();
    } else if (is("activate", 0)) {
        driver.activate();
    } else if (is("sleep", 1)) {
        driver.sleep(sleepOf(words[1]));
    } else {
        throw std::runtime_error("unknown command, or wrong arguments for \"" + words[0] + "\"");
    }
}

}  // namespace

void runScript(Driver& driver, std::istream& script, const std::string& source) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        // Without a "#", find gives npos and substr keeps the whole line. A "#" inside a word cuts
        // it too: "shot a#1.png" saves to "a".
        std::istringstream command(line.substr(0, line.find('#')));
        const std::vector<std::string> words(std::istream_iterator<std::string>(command), {});
        try {
            if (!words.empty()) runCommand(driver, words);
        } catch (const ScreenFaults& faults) {
            // The game's own objects, each named in full for whoever mends them.
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + faults.what());
        } catch (const std::exception& error) {
            // Only the message is shortened, so the source and line number always stay whole.
            throw std::runtime_error(source + ":" + std::to_string(number) + ": " + cut(error.what()));
        }
    }
}

}  // namespace rt
