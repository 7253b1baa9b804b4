#pragma once

#include <memory>
#include <vector>

#include "platform/event/Listener.h"

namespace rt {

/// Listeners in calling order: higher priorities first, equal ones in the order in which they were added.
/// A listener added during a pass waits for the next; one removed during a pass is not called any more.
class ListenerList {
public:
    /// Adding a listener that the source has already changes nothing.
    void add(EventDispatcher& source, const Listener& listener, int priority, bool weak);
    void remove(const EventDispatcher& source, const Listener& listener);
    bool hasAny(const EventDispatcher& source) const;

    /// Passes one event to the listeners.
    void send(Event& event);
    /// Gives each listener an event of its own, targeted at its source, and reports errors to the runtime.
    void broadcast(std::string_view type);

private:
    struct Entry {
        Weak<Object> source;
        Listener listener;
        int priority;
        std::shared_ptr<Object> heldOwner;
        bool removed = false;

        bool isLive() const { return !removed && source && !listener.expired(); }
    };

    std::vector<std::shared_ptr<Entry>> liveEntries();

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace rt
