#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/event/PointerEvent.h"

class MyClick;

/// Every touch handler of the game is registered here. Handlers run 1 ms after their event, never inside its
/// dispatch; only the drag handler is called directly, once a frame. The first handler of a kind stays.
class MyClickManager {
public:
    /// `commonDownMeido` is the brightness, −1..1, of a pressed button.
    explicit MyClickManager(double commonDownMeido);
    ~MyClickManager();

    /// Click: a release that ends a press begun on the object.
    void addEventListener(rt::DisplayObject& object, const rt::Listener& onClick);
    void addEventListenerDown(rt::DisplayObject& object, const rt::Listener& onPress);
    void addEventListenerDownUp(rt::DisplayObject& object, const rt::Listener& onPress, const rt::Listener& onClick);
    /// Every release over the object, wherever the press began.
    void addEventListenerUP(rt::DisplayObject& object, const rt::Listener& onRelease);
    /// Each frame on which the object is pressed and the pointer is away from the press point.
    void addEventListenerMove(rt::DisplayObject& object, const rt::Listener& onDrag);
    /// The finger slides off the pressed object.
    void addEventListenerOut(rt::DisplayObject& object, const rt::Listener& onSlideOff);

    /// A key lets one handler serve a row of buttons.
    void setKey(rt::DisplayObject& object, int key);
    /// The key of the event's target, or 0.
    int getKey(const rt::Event& event) const;

    /// The pressed and the released brightness. Both ignore an object that is not registered.
    void setDownMeido(rt::DisplayObject& object, double meido);
    void setDefaultMeido(rt::DisplayObject& object, double meido);

    void removeEventListener(rt::DisplayObject& object);
    /// Drops the handlers of the container and of everything inside it. The container keeps its key and looks.
    void removeEventListenerAll(rt::DisplayObject& container);
    /// Stops every drag poll until the next press.
    void moveTimerStopAll();
    /// The objects that have handlers, for the screen check.
    std::vector<const rt::DisplayObject*> objects() const;

private:
    MyClick* find(const rt::Object* object) const;
    MyClick& entryOf(rt::DisplayObject& object);

    double commonDownMeido_;
    std::vector<std::shared_ptr<MyClick>> myClickArr_;
};
