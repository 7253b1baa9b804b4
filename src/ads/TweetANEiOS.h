#pragma once

#include <memory>
#include <string>

namespace rt {
class ExtensionContext;
}

/// The iOS variant of the share extension, which the game asks for the advertising identifier.
class TweetANEiOS {
public:
    static constexpr const char* EXTENSION_ID = "ane.zelmorth.tweetiOS.TweetiOSANE";

    /// Opens the extension. A device without it is left without one.
    TweetANEiOS();
    ~TweetANEiOS();

    /// Whether the identifier may be read; false off iOS and on any failure.
    bool isSupportedIDFA();
    /// The identifier, or "" where it may not be read or the call fails.
    std::string get_adid();

private:
    std::shared_ptr<rt::ExtensionContext> context_;
};
