#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/event/EventDispatcher.h"

namespace rt {

/// An event that a native extension sends of its own accord.
class ExtensionStatusEvent : public Event {
public:
    static constexpr const char* STATUS = "extensionStatus";

    ExtensionStatusEvent(std::string statusCode, std::string statusLevel)
        : Event(STATUS), code(std::move(statusCode)), level(std::move(statusLevel)) {}

    std::string code;
    std::string level;
};

/// A call that an extension could not answer, or a context that could not be opened.
class ExtensionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One open context of a native extension. Calls are synchronous; answers are text ("true"/"false" for yes and no).
class ExtensionContext : public EventDispatcher {
public:
    /// Throws ExtensionError when the call fails.
    virtual std::string call(const std::string& function, const std::vector<std::string>& arguments = {}) = 0;
};

/// The native extensions installed on the device, by id. A desktop has none; tests install fakes.
class Extensions {
public:
    using Factory = std::function<std::shared_ptr<ExtensionContext>()>;

    void install(const std::string& id, Factory factory) { factories_[id] = std::move(factory); }
    void uninstall(const std::string& id) { factories_.erase(id); }
    /// Throws ExtensionError when no extension of the id is installed, or it cannot make a context.
    std::shared_ptr<ExtensionContext> createContext(const std::string& id);

private:
    std::map<std::string, Factory> factories_;
};

/// An extension for tests: each function answers through a handler of the test's choosing, and a function without
/// one fails. Every call is written to `calls` as "function arg arg".
class FakeExtension final : public ExtensionContext {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& arguments)>;

    std::string call(const std::string& function, const std::vector<std::string>& arguments = {}) override;
    /// Sends a status event now.
    void sendStatus(const std::string& code, const std::string& level) {
        dispatchEvent(ExtensionStatusEvent(code, level));
    }

    std::map<std::string, Handler> handlers;
    std::vector<std::string> calls;
};

}  // namespace rt
