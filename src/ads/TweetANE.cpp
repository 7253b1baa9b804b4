#include "ads/TweetANE.h"

#include <iostream>

#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/extension/Extensions.h"

TweetANE::TweetANE() {
    try {
        context_ = rt::runtime().extensions().createContext(EXTENSION_ID);
    } catch (const rt::ExtensionError&) {
        // A device without the extension, such as a desktop, has no advertising id.
        return;
    }
    // The extension ends the app with a status event; the game saves first, as when its window is closed.
    context_->addEventListener(rt::ExtensionStatusEvent::STATUS,
                               [](rt::ExtensionStatusEvent&) { rt::runtime().device().quit(); });
    try {
        context_->call("adid_func", {"adid_init"});
    } catch (const rt::ExtensionError& error) {
        std::clog << "TweetANE: adid_init: " << error.what() << '\n';
    }
}

TweetANE::~TweetANE() = default;

std::string TweetANE::get_adid() {
    if (!context_) return "";
    try {
        return context_->call("adid_func", {"adid_get"});
    } catch (const rt::ExtensionError& error) {
        // The failure's text is no id.
        std::clog << "TweetANE: adid_get: " << error.what() << '\n';
        return "";
    }
}
