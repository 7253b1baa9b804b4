#pragma once

#include <memory>
#include <string>

namespace rt {
class ExtensionContext;
}

/// The Android variant of the share extension, which the game asks for the advertising id.
class TweetANE {
public:
    static constexpr const char* EXTENSION_ID = "ane.zelmorth.tweet.TweetANE";

    /// Opens the extension and sends its initialising call. A device without it is left without one.
    TweetANE();
    ~TweetANE();

    /// The advertising id; "" when the extension is missing or fails.
    std::string get_adid();

private:
    std::shared_ptr<rt::ExtensionContext> context_;
};
