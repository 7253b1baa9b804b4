#pragma once

#include <string>

#include "platform/event/Event.h"

namespace rt {

/// A web view moves to another address.
class LocationChangeEvent : public Event {
public:
    /// The page follows a link. Cancelling it keeps the page where it is.
    static constexpr const char* LOCATION_CHANGING = "locationChanging";
    /// The view has moved to `location`, which now loads.
    static constexpr const char* LOCATION_CHANGE = "locationChange";

    LocationChangeEvent(const char* type, std::string address)
        : Event(type, false, type == std::string_view(LOCATION_CHANGING)), location(std::move(address)) {}

    std::string location;
};

}  // namespace rt
