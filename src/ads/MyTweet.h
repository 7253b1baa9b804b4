#pragma once

#include <memory>
#include <string>

#include "shell/IFAdverts.h"

class TweetANE;
class TweetANEiOS;

/// The front of the maker's share extension. The game asks it only for the advertising id.
class MyTweet : public IFTweet {
public:
    static constexpr const char* DESKTOP_AD_ID = "windows dummy ad_id";

    /// Opens both variants of the extension on every device.
    MyTweet(const std::string& serverDomain, const std::string& gameName, const std::string& prefix);
    ~MyTweet() override;

    /// The desktop's fixed id, else the iOS variant's on Apple's devices and the Android variant's elsewhere.
    std::string get_ad_id() const override;

    const std::string domain;
    const std::string appName;
    const std::string appPrefix;

private:
    std::unique_ptr<TweetANE> android_;
    std::unique_ptr<TweetANEiOS> iOS_;
};
