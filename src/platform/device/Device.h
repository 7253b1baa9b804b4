#pragma once

#include <functional>
#include <string>

#include "platform/Settings.h"
#include "platform/event/EventDispatcher.h"

namespace rt {

/// The machine as the game sees it. It dispatches the lifecycle events ACTIVATE, DEACTIVATE and EXITING.
class Device : public EventDispatcher {
public:
    /// Throws std::runtime_error for an unknown device profile.
    explicit Device(const Settings& settings);

    std::string os;
    std::string manufacturer;
    std::string language;
    int screenWidth;
    int screenHeight;

    bool isIOS() const { return manufacturer.find("iOS") != std::string::npos; }
    bool isIPad() const { return isIOS() && os.find("iPad") != std::string::npos; }
    bool isAndroid() const { return manufacturer.find("Android") != std::string::npos; }
    bool isDesktop() const { return os.find("Windows") != std::string::npos; }

    /// Requests that only a phone acts on: keep the screen lit, and mix with other apps' audio.
    bool keepAwake = false;
    bool ambientAudio = false;

    /// A window connects these to the system; headless they do nothing, and tests listen in. Game code opens
    /// addresses through rt::openURL, which decides what may be opened.
    std::function<void(const std::string& text)> setClipboard = [](const std::string&) {};
    /// False when nothing could open the URL.
    std::function<bool(const std::string& url)> openURL = [](const std::string&) { return false; };

    /// The code of the system that the app server's video settings are asked for: 3 an iPad, 2 another Apple
    /// device, 1 Android or Linux, 4 any other.
    int videoSystemCode() const {
        if (isIOS()) return isIPad() ? 3 : 2;
        return isAndroid() || manufacturer.find("Linux") != std::string::npos ? 1 : 4;
    }

    /// Ends the frame loop.
    void exit() { exitRequested_ = true; }
    /// Ends the app as closing its window does: it goes to the background first, where it saves, then ends.
    void quit();
    bool exitRequested() const { return exitRequested_; }

private:
    bool exitRequested_ = false;
};

}  // namespace rt
