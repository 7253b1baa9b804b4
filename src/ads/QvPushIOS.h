#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/net/URLLoader.h"

/// Registers the device for remote notifications and sends its token to the push server.
class QvPushIOS : public rt::Object {
public:
    static constexpr int GUARD_SEC = 60;

    /// Reads the push environment from the application descriptor. `settled` hears, once, whether the
    /// registration is done for good: true when the token reached the server or the system offers no notifications,
    /// false when it failed and should be tried at the next launch.
    QvPushIOS(const std::string& appId, const std::string& clientId, const std::string& serverDomain,
              std::function<void(bool done)> settled = nullptr);

    /// Subscribes, at most once in 60 s.
    void _regist();

    /// "production" or "development" as the descriptor names it; "" when it names neither.
    static std::string pushEnvironment(std::string descriptor);

    const std::string app_id;
    const std::string client_id;
    const std::string domain;
    std::string apn_div;
    std::int64_t regDate = 0;
    /// Diagnostic lines; nothing shows them.
    std::vector<std::string> log;

private:
    void onToken(const std::string& token);
    void settle(bool done);

    std::function<void(bool)> settled_;
    rt::URLLoader loader_;
};
