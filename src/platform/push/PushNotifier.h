#pragma once

#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/event/EventDispatcher.h"

namespace rt {

/// What the push service tells its subscriber, between frames on the main thread.
class PushEvent : public Event {
public:
    /// The device token has arrived: `text` holds it.
    static constexpr const char* TOKEN = "pushToken";
    /// A notification arrived while the app runs: `text` holds its payload.
    static constexpr const char* NOTIFICATION = "pushNotification";
    /// The subscription failed or was declined: `text` says why.
    static constexpr const char* STATUS = "pushStatus";

    PushEvent(std::string_view type, std::string payload) : Event(type), text(std::move(payload)) {}

    std::string text;
};

/// The system's remote notifications. A desktop offers none; TestPushNotifier stands in for a phone that does.
class PushNotifier : public EventDispatcher {
public:
    enum class Style { Alert, Badge, Sound };

    /// The notification styles that the system supports; empty where it has no remote notifications.
    virtual std::vector<Style> supportedStyles() const = 0;
    /// Asks for notifications of these styles. A TOKEN or a STATUS event follows.
    virtual void subscribe(const std::vector<Style>& styles) = 0;
};

/// A desktop: no notifications at all.
class DesktopPushNotifier final : public PushNotifier {
public:
    std::vector<Style> supportedStyles() const override { return {}; }
    void subscribe(const std::vector<Style>&) override {}
};

/// A phone for tests: it supports every style and answers a subscription after `delayMs` with `token`, or with a
/// STATUS event when `declines` is set.
class TestPushNotifier final : public PushNotifier {
public:
    std::vector<Style> supportedStyles() const override { return {Style::Alert, Style::Badge, Style::Sound}; }
    void subscribe(const std::vector<Style>& styles) override;

    std::string token = "0123456789abcdef0123456789abcdef";
    bool declines = false;
    double delayMs = 50;
    int subscriptions = 0;
};

/// The application descriptor ("app.xml" in the install folder), which names the push environment; "" when there is
/// none.
std::string applicationDescriptor();

}  // namespace rt
