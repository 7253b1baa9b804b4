/*
 * Keeps an object's listeners by event type and sends events along its line of parents. A dispatch
 * first fixes the list of ancestors, then visits them for the capture phase, then the object
 * itself, and then the ancestors again if the event bubbles. The ENTER_FRAME type bypasses the
 * object's own lists: adding, removing and asking go to one list at the runtime, where the source
 * tells the entries apart.
 */
#include "platform/event/EventDispatcher.h"

#include "platform/Runtime.h"

namespace rt {

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener, bool useCapture, int priority,
                                       bool useWeakReference) {
    if (type == Event::ENTER_FRAME) {
        runtime().frameListeners().add(*this, listener, priority, useWeakReference);
        return;
    }
    Phases& phases = listeners_[std::string(type)];
    (useCapture ? phases.capture : phases.bubble).add(*this, listener, priority, useWeakReference);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener, bool useCapture) {
    if (type == Event::ENTER_FRAME) {
        runtime().frameListeners().remove(*this, listener);
    } else if (const auto found = listeners_.find(type); found != listeners_.end()) {
        (useCapture ? found->second.capture : found->second.bubble).remove(*this, listener);
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    if (type == Event::ENTER_FRAME) return runtime().frameListeners().hasAny(*this);
    const auto found = listeners_.find(type);
    return found != listeners_.end() && (found->second.capture.hasAny(*this) || found->second.bubble.hasAny(*this));
}

bool EventDispatcher::willTrigger(std::string_view type) const {
    return hasEventListener(type) || (eventParent() && eventParent()->willTrigger(type));
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // The way is fixed, and held, before any listener can change the tree.
    struct Stop {
        EventDispatcher* object;
        std::shared_ptr<Object> held;
    };
    std::vector<Stop> ancestors;
    for (EventDispatcher* above = eventParent(); above; above = above->eventParent()) {
        // An ancestor that has never had a listener is left out, so one first added there during
        // the dispatch misses this event.
        if (!above->listeners_.empty()) ancestors.push_back({above, above->keepAlive()});
    }
    const auto self = keepAlive();

    event.target_ = this;
    // Lets the same event be sent again; a cancellation is not reset and stays in force.
    event.stopped_ = event.stoppedAtOnce_ = false;
    // The list runs from the nearest parent up, so capture reads it backwards: with parent A under
    // root R the order is R, A, this object, A, R.
    for (auto stop = ancestors.rbegin(); stop != ancestors.rend(); ++stop) stop->object->visit(event, true);
    visit(event, false);
    if (event.bubbles()) {
        for (const Stop& stop : ancestors) stop.object->visit(event, false);
    }
    return !event.isDefaultPrevented();
}

void EventDispatcher::visit(Event& event, bool capture) {
    const auto found = listeners_.find(event.type());
    // The stop is looked at only on arrival, so stopPropagation() still lets the current object's
    // remaining listeners run.
    if (event.stopped_ || found == listeners_.end()) return;
    event.currentTarget_ = this;
    (capture ? found->second.capture : found->second.bubble).send(event);
}

}  // namespace rt
