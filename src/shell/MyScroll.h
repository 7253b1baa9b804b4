#pragma once

#include <memory>
#include <optional>

#include "platform/event/PointerEvent.h"
#include "shell/DummySprite.h"

/// Scrolls a masked list vertically under the finger, with a fling and an elastic return at the edges.
/// The container and its mask share one parent, and the container must outlive the scroll.
class MyScroll : public rt::Object {
public:
    explicit MyScroll(rt::Sprite& container);

    /// For every opening of the owner: registers the touches again, measures, and goes back to the top.
    void reset();
    /// Measures again after rows were added or removed.
    void checkMySize();
    /// Stops the fling and the return.
    void resetMoment();
    /// Puts the container's origin at a fraction, 0..1, of the view's height.
    void OrderDepth(double fraction);

    /// Switch the per-frame motion on and off. Drags move the list either way.
    void _start() { startFlg_ = true; }
    void _stop() { startFlg_ = false; }
    void play_loop();
    void _remove();

private:
    enum class Press { Free, Pressed, Dragging };
    enum class Motion { Free, ReturningDown, ReturningUp };

    void registerTouches();
    void _tapDown(rt::PointerEvent& event);
    void _move(rt::PointerEvent& event);
    void _noTouch() { press_ = Press::Free; }

    void startReturnIfOutOfPlace();
    void glide();
    void snapToEdge();
    void restAt(double containerY);
    void _visibleCheck();

    double topEdge() const { return container_.y() + content_.y; }
    double bottomEdge() const { return container_.y() + content_.bottom(); }

    rt::Sprite& container_;
    std::shared_ptr<DummySprite> hitArea_ = std::make_shared<DummySprite>();
    rt::Weak<rt::DisplayObject> scene_;

    rt::Rectangle content_;  ///< in the container's own space
    double viewTop_ = 0;     ///< in the parent's space
    double viewBottom_ = 0;
    std::optional<double> rowsCheckedAtY_;

    bool startFlg_ = false;
    Press press_ = Press::Free;
    Motion motion_ = Motion::Free;
    double fingerY_ = 0;
    double velocity_ = 0;  ///< units a frame; positive moves the list down
};
