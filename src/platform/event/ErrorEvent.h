/*
 * Carries a failure as text, with a flag that tells a timeout apart from the causes left unmarked.
 */
#pragma once

#include "platform/event/Event.h"

namespace rt {

class ErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit ErrorEvent(std::string message, bool byTimeout = false)
        : Event(IO_ERROR), text(std::move(message)), timedOut(byTimeout) {}

    std::string text;
    bool timedOut;
};

}  // namespace rt
