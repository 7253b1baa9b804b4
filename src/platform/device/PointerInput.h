#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"

namespace rt {

/// Turns the one pointer's movements, given as stage points, into events on the display tree.
class PointerInput {
public:
    explicit PointerInput(Stage& stage) : stage_(stage) {}

    void down(Point point);
    void move(Point point);
    /// A release on the object that was pressed is also a CLICK.
    void up(Point point);
    /// The pointer has left the stage.
    void leave();

    Point position() const { return position_; }
    /// The object that a press at the point would go to; the stage where there is no other.
    DisplayObject& targetAt(Point point) const;

private:
    std::shared_ptr<DisplayObject> arriveAt(Point point);
    void hover(DisplayObject* target);
    void send(DisplayObject& target, const char* type, bool bubbles);

    Stage& stage_;
    Point position_;
    Weak<DisplayObject> pressed_;
    std::vector<Weak<DisplayObject>> hovered_;  ///< the object under the pointer, then its ancestors
};

}  // namespace rt
