#pragma once

#include "platform/event/Event.h"

/// An event of a leaf. It bubbles through the book.
class FolvaneEvent : public rt::Event {
public:
    /// The turned share of the page has risen to the leaf's open ratio.
    static constexpr const char* OPEN = "open";
    /// These four belong to turning by hand, which no book allows.
    static constexpr const char* PICK = "pick";
    static constexpr const char* RELEASE = "release";
    static constexpr const char* OPEN_COMPLETE = "opencomplete";
    static constexpr const char* CLOSE_COMPLETE = "closecomplete";

    explicit FolvaneEvent(std::string_view type) : Event(type, true) {}
};
