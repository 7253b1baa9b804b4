/*
 * Checks an address by its scheme and characters, then hands it to the opener that the device
 * holds.
 */
#include "platform/device/OpenURL.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iostream>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/device/Device.h"

namespace rt {
namespace {

constexpr std::array<std::string_view, 2> WEB_SCHEMES = {"http", "https"};
constexpr std::array<std::string_view, 3> APP_SCHEMES = {"line", "twitter", "fb"};

std::string schemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool hasControl(const std::string& url) {
    // Without the cast, bytes from 0x80 up could be negative and would count as control
    // characters.
    return std::ranges::any_of(url, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

}  // namespace

bool openURL(const std::string& url) {
    const std::string scheme = schemeOf(url);
    const bool web = std::ranges::find(WEB_SCHEMES, scheme) != WEB_SCHEMES.end() && url.size() > scheme.size() + 3 &&
                     url.compare(scheme.size(), 3, "://") == 0;
    const bool app = std::ranges::find(APP_SCHEMES, scheme) != APP_SCHEMES.end();
    if ((!web && !app) || hasControl(url)) {
        std::cerr << "zarmenia: not opening \"" << url.substr(0, 200) << "\": only http and https pages open\n";
        return false;
    }
    // An app that is not installed simply does not open.
    return runtime().device().openURL(url);
}

}  // namespace rt
