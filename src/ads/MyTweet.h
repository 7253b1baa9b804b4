#pragma once

#include <string>

/// The front of the share extension. A stand-in so far, which answers as a desktop does.
class MyTweet {
public:
    MyTweet(const std::string& /*domain*/, const std::string& /*appName*/, const std::string& /*appPrefix*/) {}

    std::string get_ad_id() const { return "windows dummy ad_id"; }
};
