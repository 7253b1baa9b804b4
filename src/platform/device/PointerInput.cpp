/*
 * Finds the object under a stage point by searching the display tree from the last child to the
 * first, and sends it pointer events. Presses, moves and releases first record the position and
 * bring the roll-over state up to date, so ROLL_OUT and ROLL_OVER come before the event itself.
 * Every dispatch runs under the runtime's guard.
 */
#include "platform/device/PointerInput.h"

#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/event/PointerEvent.h"

namespace rt {
namespace {

/// The object that is hit at a stage point, or null. One that is not interactive stands for its parent.
DisplayObject* hitAt(DisplayObject& object, Point point) {
    if (!object.visible() || object.isMask()) return nullptr;
    const Matrix transform = object.globalMatrix();
    // An object scaled to nothing has no inverse matrix and cannot be hit.
    if (!transform.isInvertible()) return nullptr;
    const Point local = transform.inverted().apply(point);
    // The point goes from the object's space into that of the mask; outside the mask neither the
    // object nor its children are hit.
    if (object.mask() && !object.mask()->covers(object.maskToLocal().inverted().apply(local))) return nullptr;

    DisplayObjectContainer* container = object.asContainer();
    // A leaf that is not interactive is still returned, so that the container above can answer in
    // its place.
    if (!container) return (object.mouseEnabled || !object.isInteractive()) && object.covers(local) ? &object : nullptr;
    if (!container->mouseEnabled && !container->mouseChildren) return nullptr;

    const auto* sprite = dynamic_cast<const Sprite*>(container);
    const DisplayObject* hitArea = sprite ? sprite->hitArea.get() : nullptr;
    for (auto child = container->children().rbegin(); child != container->children().rend(); ++child) {
        // The hit area is skipped as a child because it is tested on its own below.
        DisplayObject* hit = child->get() == hitArea ? nullptr : hitAt(**child, point);
        if (!hit) continue;
        if (hit->isInteractive() && container->mouseChildren) return hit;
        // With a hit area set, a child's hit does not count for the container, and the search goes
        // on to the children behind.
        if (container->mouseEnabled && !hitArea) return container;
    }
    if (!container->mouseEnabled || !sprite) return nullptr;
    return (hitArea ? hitArea->hitTestPoint(point.x, point.y, true) : sprite->graphics.covers(local)) ? container
                                                                                                      : nullptr;
}

}  // namespace

DisplayObject& PointerInput::targetAt(Point point) const {
    DisplayObject* hit = hitAt(stage_, point);
    return hit ? *hit : stage_;
}

void PointerInput::down(Point point) {
    const auto target = arriveAt(point);
    pressed_ = target.get();
    send(*target, PointerEvent::DOWN, true);
}

void PointerInput::move(Point point) {
    send(*arriveAt(point), PointerEvent::MOVE, true);
}

void PointerInput::up(Point point) {
    const auto target = arriveAt(point);
    // The press is compared and forgotten before UP is sent, so an UP handler cannot change
    // whether a CLICK follows. Pressing one object and releasing on another sends UP to the second
    // and no CLICK.
    const bool isClick = std::exchange(pressed_, nullptr).get() == target.get();
    send(*target, PointerEvent::UP, true);
    if (isClick) send(*target, PointerEvent::CLICK, true);
}

void PointerInput::leave() {
    // A release after the pointer comes back is then no CLICK.
    pressed_ = nullptr;
    hover(nullptr);
    runtime().guarded([&] { stage_.dispatchEvent(Event(Event::POINTER_LEAVE)); });
}

std::shared_ptr<DisplayObject> PointerInput::arriveAt(Point point) {
    position_ = point;
    // Holding the target keeps it alive while roll-over handlers run.
    auto target = shared(targetAt(point));
    hover(target.get());
    return target;
}

void PointerInput::hover(DisplayObject* target) {
    std::vector<Weak<DisplayObject>> now;
    for (; target && target != &stage_; target = target->parent()) now.emplace_back(target);
    // The new list is stored before any event goes out, so a handler that moves the pointer again
    // starts from the current state.
    const std::vector<Weak<DisplayObject>> before = std::exchange(hovered_, now);

    const auto lacks = [](const auto& objects, const Weak<DisplayObject>& object) {
        return object && std::ranges::find(objects, object.get(), &Weak<DisplayObject>::get) == objects.end();
    };
    // ROLL_OUT runs from the innermost object outwards and ROLL_OVER from the outermost inwards.
    // Moving between two children of one parent leaves the parent in both lists, so it gets
    // neither.
    for (const auto& object : before) {
        if (lacks(now, object)) send(*object.get(), PointerEvent::ROLL_OUT, false);
    }
    for (auto object = now.rbegin(); object != now.rend(); ++object) {
        if (lacks(before, *object)) send(*object->get(), PointerEvent::ROLL_OVER, false);
    }
}

void PointerInput::send(DisplayObject& target, const char* type, bool bubbles) {
    runtime().guarded(
        [&] { target.dispatchEvent(PointerEvent(type, bubbles, position_, target.globalToLocal(position_))); });
}

}  // namespace rt
