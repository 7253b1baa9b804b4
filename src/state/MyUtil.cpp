/*
 * Holds small helpers for random numbers, text, links and sharing. The only lasting state is two
 * random engines: the one behind random(), which seedRandom() can restart, and a separate one for
 * query values. setShare() and copyShare() belong together: the first weaves invisible marks into
 * the link, and the second must remove exactly those marks.
 */
#include "state/MyUtil.h"

#include <random>

#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/device/OpenURL.h"
#include "platform/net/ServerURL.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextField.h"
#include "platform/text/Utf8.h"
#include "state/GameRoot.h"

namespace {

std::mt19937_64& generator() {
    // Seeded from the system on first use, so runs differ unless seedRandom() is called.
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

std::string twoDigits(std::int64_t number) {
    // Only the last digit is split off, so 5 gives "05" and 123 gives "123". The number must not
    // be negative.
    return std::to_string(number / 10) + std::to_string(number % 10);
}

std::string appServerUrl(const std::string& path) {
    return rt::serverURL(GameRoot::getInstance()->domain, path);
}

/// A line may break after a link's hyphens and slashes; the share text's link is kept whole instead, on a line of
/// its own when it does not fit after the arrow, and broken only where it is longer than a line. Both marks are
/// invisible, and a copy leaves them out.
constexpr std::string_view BREAK_MAY_COME = "\u200B";
constexpr std::string_view NO_BREAK = "\u2060";

std::string keptWhole(std::string_view link) {
    std::string kept(BREAK_MAY_COME);
    for (std::size_t at = 0; at < link.size(); ++at) {
        // In UTF-8 the bytes 10xxxxxx continue a character; a mark put before one would tear the
        // character apart.
        const bool startsACharacter = (static_cast<unsigned char>(link[at]) & 0xC0) != 0x80;
        if (at > 0 && startsACharacter) kept += NO_BREAK;
        kept += link[at];
    }
    return kept;
}

void eraseAll(std::string& text, std::string_view mark) {
    // The mark must not be empty, or the search would succeed forever.
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, mark.size());
}

}  // namespace

double MyUtil::random() {
    // The top 53 bits fill a double exactly, and give the same numbers with every standard library.
    return std::ldexp(static_cast<double>(generator()() >> 11), -53);
}

void MyUtil::seedRandom(std::uint64_t seed) {
    generator().seed(seed);
}

int MyUtil::xGetRandom(int min, int max) {
    // The span is computed as a double, so a wide range does not overflow int. For 1 to 6, a draw
    // of 0.99 gives floor(5.94) + 1 = 6.
    return static_cast<int>(std::floor(random() * (static_cast<double>(max) - min + 1)) + min);
}

int MyUtil::xGetRandomQuery(int min, int max) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(min, max)(engine);
}

std::string MyUtil::numberFormat(double number) {
    std::string text = rt::numberText(number);
    const std::ptrdiff_t firstDigit = text.starts_with('-');
    const std::ptrdiff_t wholeEnd = std::find_if_not(text.begin() + firstDigit, text.end(), isDigit) - text.begin();
    // Works from right to left, so that an insertion does not shift the places still to come:
    // 1234567.5 gets commas at 4 and 1 and becomes 1,234,567.5. Stopping at firstDigit keeps -123
    // from becoming -,123.
    for (std::ptrdiff_t group = wholeEnd - 3; group > firstDigit; group -= 3) text.insert(text.begin() + group, ',');
    return text;
}

std::string MyUtil::Han2Zen(std::string_view text) {
    std::string wide;
    // Copying other bytes singly is enough, because no byte of a multi-byte UTF-8 character equals
    // an ASCII digit.
    for (const char byte : text) wide += isDigit(byte) ? rt::utf8::encode(U'０' + (byte - '0')) : std::string(1, byte);
    return wide;
}

std::array<std::string, 3> MyUtil::secToArray(std::int64_t seconds) {
    // A negative time counts as 0, as twoDigits() needs; 3725 seconds give 01, 02 and 05.
    seconds = std::max<std::int64_t>(seconds, 0);
    return {twoDigits(seconds / 3600), twoDigits(seconds % 3600 / 60), twoDigits(seconds % 60)};
}

std::string MyUtil::trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \r\n";
    const std::size_t first = text.find_first_not_of(BLANKS);
    // Without this return, substr() would throw for a text of blanks only.
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(BLANKS) - first + 1));
}

rt::Point MyUtil::getGlobalPoint(const rt::DisplayObject& object) {
    return object.localToGlobal({});
}

void MyUtil::webOpen(const std::string& url) {
    rt::openURL(url);
}

bool MyUtil::checkJP() {
    return rt::runtime().device().language == "ja";
}

void MyUtil::_review() {
    webOpen(appServerUrl("/api_v1/review.php?app_id=" + std::to_string(GameRoot::appID)));
}

void MyUtil::_line_kidou() {
    webOpen("line://nv/chat");
}

void MyUtil::_tw_kidou() {
    webOpen("twitter://post?message=");
}

void MyUtil::_fb_kidou() {
    webOpen("fb://");
}

void MyUtil::setShare(rt::TextField& field, std::string_view text) {
    std::string message = std::string(GameRoot::appName) + "\r";
    if (!text.empty()) message.append(text).append("\n");
    field.setText(message + "アプリ→" + keptWhole(appServerUrl("/" + GameRoot::push_app_id)) + "\n");
}

void MyUtil::copyShare(const rt::TextField& field) {
    std::string text = field.text();
    // The marks go first, so that the copied link works when pasted.
    for (const std::string_view mark : {BREAK_MAY_COME, NO_BREAK}) eraseAll(text, mark);
    // setShare() puts a CR after the app's name; the first CR found becomes LF, and any later one
    // stays.
    if (const std::size_t lineEnd = text.find('\r'); lineEnd != std::string::npos) text[lineEnd] = '\n';
    rt::runtime().device().setClipboard(text);
}
