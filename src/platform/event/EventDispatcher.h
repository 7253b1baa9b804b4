#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/event/ListenerList.h"

namespace rt {

class EventDispatcher : public Object {
public:
    /// A weak listener ends with its owner; any other keeps a shared owner alive until it is removed.
    void addEventListener(std::string_view type, const Listener& listener, bool useCapture = false, int priority = 0,
                          bool useWeakReference = true);
    void removeEventListener(std::string_view type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(std::string_view type) const;
    /// Whether this object or one of its ancestors listens for the type.
    bool willTrigger(std::string_view type) const;

    /// Captures down from the root, visits this object, then bubbles if the event does. False when it was cancelled.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

protected:
    /// The next object on an event's way up.
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    struct Phases {
        ListenerList capture;
        ListenerList bubble;
    };

    void visit(Event& event, bool capture);

    std::map<std::string, Phases, std::less<>> listeners_;
};

}  // namespace rt
