/*
 * Reads the advertising identifier through a native extension context that the constructor opens
 * once. Both methods answer false or an empty text off iOS, without a context or when the call
 * throws, so an ExtensionError from a call never reaches the caller.
 */
#include "ads/TweetANEiOS.h"

#include <iostream>

#include "platform/Runtime.h"
#include "platform/device/Device.h"
#include "platform/extension/Extensions.h"

TweetANEiOS::TweetANEiOS() {
    try {
        context_ = rt::runtime().extensions().createContext(EXTENSION_ID);
    } catch (const rt::ExtensionError&) {
        // A device without the extension, such as a desktop, has no advertising id.
    }
}

TweetANEiOS::~TweetANEiOS() = default;

bool TweetANEiOS::isSupportedIDFA() {
    if (!rt::runtime().device().isIOS() || !context_) return false;
    try {
        return context_->call("isSupportedIDFA") == "true";
    } catch (const rt::ExtensionError& error) {
        std::clog << "TweetANEiOS: isSupportedIDFA: " << error.what() << '\n';
        return false;
    }
}

std::string TweetANEiOS::get_adid() {
    // A true isSupportedIDFA also proves context_ non-null, so the call below needs no check of
    // its own.
    if (!rt::runtime().device().isIOS() || !isSupportedIDFA()) return "";
    try {
        return context_->call("getUUID");
    } catch (const rt::ExtensionError& error) {
        std::clog << "TweetANEiOS: getUUID: " << error.what() << '\n';
        return "";
    }
}
