/*
 * Holds listeners in calling order and runs them over a copy of the list, so that a listener may
 * add or remove others during the pass. Removal only marks an entry; the copy shares its entries
 * with the list, so a running pass sees the mark. Dead entries are erased at the next add or pass.
 */
#include "platform/event/ListenerList.h"

#include "platform/Runtime.h"
#include "platform/event/EventDispatcher.h"

namespace rt {

void ListenerList::add(EventDispatcher& source, const Listener& listener, int priority, bool weak) {
    // Removed entries must go before the search for a duplicate, or adding such a listener again
    // would be ignored.
    std::erase_if(entries_, [](const auto& entry) { return !entry->isLive(); });
    const auto isSame = [&](const auto& entry) {
        return entry->source.get() == &source && entry->listener == listener;
    };
    if (std::ranges::any_of(entries_, isSame)) return;

    const auto heldOwner = !weak && listener.owner() ? listener.owner()->keepAlive() : nullptr;
    // The first lower priority marks the place: into 5, 0, 0 a new 3 goes second and a new 0 last.
    const auto place = std::ranges::find_if(entries_, [&](const auto& entry) { return entry->priority < priority; });
    entries_.insert(place, std::make_shared<Entry>(Entry{&source, listener, priority, heldOwner}));
}

void ListenerList::remove(const EventDispatcher& source, const Listener& listener) {
    for (const auto& entry : entries_) {
        if (entry->source.get() != &source || entry->listener != listener) continue;
        entry->removed = true;
        // Dropping the last reference here could destroy the owner in the middle of this loop.
        if (entry->heldOwner) runtime().releaseLater(std::move(entry->heldOwner));
    }
}

bool ListenerList::hasAny(const EventDispatcher& source) const {
    return std::ranges::any_of(entries_,
                               [&](const auto& entry) { return entry->isLive() && entry->source.get() == &source; });
}

std::vector<std::shared_ptr<ListenerList::Entry>> ListenerList::liveEntries() {
    std::erase_if(entries_, [](const auto& entry) { return !entry->isLive(); });
    return entries_;
}

void ListenerList::send(Event& event) {
    for (const auto& entry : liveEntries()) {
        if (entry->isLive()) entry->listener(event);
        if (event.stoppedAtOnce_) return;
    }
}

void ListenerList::broadcast(std::string_view type) {
    for (const auto& entry : liveEntries()) {
        if (!entry->isLive()) continue;
        const auto source = entry->source->keepAlive();
        Event event(type);
        event.target_ = event.currentTarget_ = static_cast<EventDispatcher*>(entry->source.get());
        runtime().guarded([&] { entry->listener(event); });
    }
}

}  // namespace rt
