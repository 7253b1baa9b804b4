#include "platform/device/Device.h"

#include <array>
#include <stdexcept>

#include "platform/Runtime.h"

namespace rt {
namespace {

struct Profile {
    const char* name;
    const char* os;
    const char* manufacturer;
};

/// The texts that each kind of device reports, as the game's branches read them: "iOS" in the manufacturer for
/// Apple's devices, "iPad" in the OS of a tablet, "Android" in the manufacturer of the others, and "Windows" in the
/// OS of the one desktop system that the game knows.
constexpr std::array PROFILES = {
    Profile{"desktop", "Windows 10", "Desktop"},
    Profile{"ios", "iPhone OS 16.4 iPhone14,2", "Apple iOS"},
    Profile{"ipad", "iPhone OS 16.4 iPad13,4", "Apple iOS"},
    Profile{"android", "Linux 5.10", "Android Linux"},
};

}  // namespace

Device::Device(const Settings& settings)
    : language(settings.language), screenWidth(settings.screenWidth), screenHeight(settings.screenHeight) {
    const auto found = std::ranges::find(PROFILES, std::string_view(settings.device), &Profile::name);
    if (found == PROFILES.end()) {
        throw std::runtime_error("\"" + settings.device + "\" is not a device: choose desktop, ios, ipad or android");
    }
    os = found->os;
    manufacturer = found->manufacturer;
}

void Device::quit() {
    for (const char* type : {Event::DEACTIVATE, Event::EXITING}) runtime().guarded([&] { dispatchEvent(Event(type)); });
    exit();
}

}  // namespace rt
