/*
 * Turns the down, up and roll-out events of one display object into press, click, release, drag
 * and slide-off calls, and changes the object's brightness while it is pressed. onDown starts a
 * press; onUp, onRollOut and clearHandlers end it through endPress, which answers true once per
 * press, so a press gives a click or a slide-off but not both.
 */
#include "shell/MyClick.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/device/PointerInput.h"
#include "platform/time/Scheduler.h"
#include "shell/IFScene.h"
#include "shell/Main.h"

// The colour transform would tint everything inside a Main or an IFScene, so their brightness is
// left alone from the start.
MyClick::MyClick(rt::DisplayObject& object)
    : obj(&object), meido_change_ng_(dynamic_cast<Main*>(&object) || dynamic_cast<IFScene*>(&object)) {
    object.addEventListener(rt::PointerEvent::DOWN, {this, &MyClick::onDown});
    object.addEventListener(rt::PointerEvent::UP, {this, &MyClick::onUp});
    object.addEventListener(rt::PointerEvent::ROLL_OUT, {this, &MyClick::onRollOut});
}

void MyClick::setPressAndClick(const rt::Listener& onPress, const rt::Listener& onClick) {
    // A release handler blocks a later press handler, but setRelease accepts an object that has
    // only a press handler. To have both, register the press first.
    if (press_ || click_ || release_) return;
    press_ = onPress;
    click_ = onClick;
}

void MyClick::setRelease(const rt::Listener& onRelease) {
    if (!click_ && !release_) release_ = onRelease;
}

void MyClick::setDrag(const rt::Listener& onDrag) {
    if (!drag_) drag_ = onDrag;
    meido_change_ng_ = true;
}

void MyClick::setSlideOff(const rt::Listener& onSlideOff) {
    if (!slideOff_) slideOff_ = onSlideOff;
}

void MyClick::clearHandlers() {
    // A button whose popup closes under the finger would otherwise stay dark.
    endPress();
    press_ = click_ = release_ = drag_ = slideOff_ = {};
}

void MyClick::stopDragPoll() {
    if (dragging_) removeEventListener(rt::Event::ENTER_FRAME, {this, &MyClick::pollDrag});
    dragging_.reset();
}

void MyClick::setDefaultMeido(double look) {
    defMeido_ = look;
    meidoChange(look);
}

void MyClick::onDown(rt::PointerEvent& event) {
    if (!press_ && !click_ && !drag_) return;
    if (drag_) {
        // The press point is cut to whole units: a press at 120.7 is kept as 120, and pollDrag
        // compares the pointer with that.
        dragging_ = {event, event.target()->keepAlive(), {std::trunc(event.stageX()), std::trunc(event.stageY())}};
        addEventListener(rt::Event::ENTER_FRAME, {this, &MyClick::pollDrag});
    }
    down_flg_ = true;
    meidoChange(meido);
    callLater(press_, event);
}

void MyClick::onUp(rt::PointerEvent& event) {
    // Queued without looking at down_flg_, so a release counts even when the press began
    // elsewhere.
    callLater(release_, event);
    if (endPress()) callLater(click_, event);
}

void MyClick::onRollOut(rt::PointerEvent& event) {
    // endPress stands first because the look and the drag poll must be reset even when no handler
    // is set.
    if (endPress() && (press_ || click_ || release_)) callLater(slideOff_, event);
}

void MyClick::pollDrag() {
    const rt::Point pointer = rt::runtime().pointer().position();
    if (pointer == dragging_->pressPoint) return;
    Drag drag = *dragging_;  // the handler may end the drag
    // Only the copy moves; the stored event keeps the position of the press.
    drag.event.moveTo(pointer);
    drag_(drag.event);
}

bool MyClick::endPress() {
    stopDragPoll();
    if (!std::exchange(down_flg_, false)) return false;
    meidoChange(defMeido_);
    return true;
}

void MyClick::callLater(const rt::Listener& handler, const rt::PointerEvent& event) {
    if (!handler) return;
    // The call holds the objects that the event names, so it arrives even if they leave the display meanwhile.
    rt::runtime().scheduler().callLater(1, *obj.get(),
                                        [handler, event = event, object = obj->keepAlive(),
                                         target = event.target()->keepAlive()]() mutable { handler(event); });
}

void MyClick::meidoChange(double look) {
    if (meido_change_ng_ || !obj || obj->alpha() == 0) return;
    obj->setColorTransform(rt::ColorTransform::brightness(std::clamp(look, -1.0, 1.0)));
}
