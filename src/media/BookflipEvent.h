#pragma once

#include "platform/event/Event.h"

/// An event of a book. It bubbles.
class BookflipEvent : public rt::Event {
public:
    /// An animated turn has ended, and the book lies open at its target.
    static constexpr const char* MOVE_COMPLETE = "movecomplete";

    explicit BookflipEvent(std::string_view type) : Event(type, true) {}
};
