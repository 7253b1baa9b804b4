#pragma once

#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/event/PointerEvent.h"

/// One object's entry in MyClickManager: its handlers, key, looks and press state.
class MyClick : public rt::EventDispatcher {
public:
    explicit MyClick(rt::DisplayObject& object);

    /// Either may be empty. Ignored when the object has a press, click or release handler already.
    void setPressAndClick(const rt::Listener& onPress, const rt::Listener& onClick);
    void setRelease(const rt::Listener& onRelease);
    void setDrag(const rt::Listener& onDrag);
    void setSlideOff(const rt::Listener& onSlideOff);
    /// Drops every handler and ends a press in progress.
    void clearHandlers();
    void stopDragPoll();

    void setDefaultMeido(double look);

    const rt::Weak<rt::DisplayObject> obj;
    int key = 0;
    double meido = 0;  ///< the pressed look

private:
    void onDown(rt::PointerEvent& event);
    void onUp(rt::PointerEvent& event);
    void onRollOut(rt::PointerEvent& event);
    void pollDrag();
    /// True when there was a press to end.
    bool endPress();
    void callLater(const rt::Listener& handler, const rt::PointerEvent& event);
    void meidoChange(double look);

    rt::Listener press_;
    rt::Listener click_;
    rt::Listener release_;  ///< never set together with click_
    rt::Listener drag_;
    rt::Listener slideOff_;

    double defMeido_ = 0;
    bool meido_change_ng_;
    bool down_flg_ = false;

    struct Drag {
        rt::PointerEvent event;
        std::shared_ptr<rt::Object> target;
        rt::Point pressPoint;
    };
    std::optional<Drag> dragging_;
};
