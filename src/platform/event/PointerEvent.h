#pragma once

#include "platform/display/Geometry.h"
#include "platform/event/Event.h"

namespace rt {

class DisplayObject;

class PointerEvent : public Event {
public:
    /// These four go to the innermost interactive object under the pointer and bubble.
    static constexpr const char* DOWN = "pointerDown";
    static constexpr const char* UP = "pointerUp";
    static constexpr const char* MOVE = "pointerMove";
    static constexpr const char* CLICK = "click";
    /// These two go to each object that the pointer enters or leaves, children included, and do not bubble.
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

    PointerEvent(std::string_view type, bool bubbles, Point stagePoint, Point localPoint)
        : Event(type, bubbles), stage_(stagePoint), local_(localPoint) {}

    DisplayObject* targetObject() const;

    double stageX() const { return stage_.x; }
    double stageY() const { return stage_.y; }
    /// In the target's own space.
    double localX() const { return local_.x; }
    double localY() const { return local_.y; }

    /// Moves the event to a point of the stage; its local position follows.
    void moveTo(Point stagePoint);

private:
    Point stage_;
    Point local_;
};

}  // namespace rt
