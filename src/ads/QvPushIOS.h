#pragma once

#include <string>

/// Registers for push notifications. A stand-in so far, which subscribes to nothing.
class QvPushIOS {
public:
    QvPushIOS(const std::string& /*appId*/, const std::string& /*clientId*/, const std::string& /*domain*/) {}

    void _regist() {}
};
