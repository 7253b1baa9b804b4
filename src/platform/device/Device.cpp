#include "platform/device/Device.h"

#include <stdexcept>

namespace rt {

Device::Device(const Settings& settings)
    : language(settings.language), screenWidth(settings.screenWidth), screenHeight(settings.screenHeight) {
    if (settings.device == "ios") {
        os = "iPhone OS";
        manufacturer = "iOS";
    } else if (settings.device == "android") {
        os = "Linux";
        manufacturer = "Android Linux";
    } else if (settings.device == "desktop") {
        // The game knows one desktop system, so every desktop answers to its name.
        os = "Windows";
        manufacturer = "Desktop";
    } else {
        throw std::runtime_error("\"" + settings.device + "\" is not a device: choose desktop, ios or android");
    }
}

}  // namespace rt
