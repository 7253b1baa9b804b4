/*
 * Moves a list with the finger, lets it coast after the lift, and brings it back when it has left
 * its view. Touches arrive through MyClickManager: _tapDown arms a press, _move turns it into a
 * drag, and _noTouch frees it. play_loop, called once a frame, moves the list only while no finger
 * holds it. Edges are compared in the parent's space, so checkMySize must run whenever the content
 * changes.
 */
#include "shell/MyScroll.h"

#include "platform/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "shell/IFScene.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"

namespace {

constexpr double DRAG_THRESHOLD = 10;
constexpr double FRICTION = 0.91;
// Below MIN_RETURN_SPEED, so a return cannot die out before it reaches the edge; only a free fling
// ends this way.
constexpr double STOP_SPEED = 0.2;
/// A return starts at this share of the gap a frame; with the friction that carries it a little past the edge.
constexpr double RETURN_SHARE = 1.0 / 8;
constexpr double MIN_RETURN_SPEED = 0.5;

MyClickManager& clicks() {
    return *Main::getInstance()->myClickManager;
}

rt::DisplayObject* sceneAround(rt::DisplayObject* object) {
    while (object && !dynamic_cast<IFScene*>(object)) object = object->parent();
    return object;
}

}  // namespace

MyScroll::MyScroll(rt::Sprite& container) : container_(container), scene_(sceneAround(&container)) {
    // Null when the container was not yet inside a scene at construction; then only the container
    // and the stage report the end of a touch.
    if (scene_) {
        scene_->addEventListener(rt::PointerEvent::UP, {this, &MyScroll::_noTouch});
        scene_->addEventListener(rt::PointerEvent::ROLL_OUT, {this, &MyScroll::_noTouch});
    }
    registerTouches();
    rt::runtime().stage().addEventListener(rt::Event::POINTER_LEAVE, {this, &MyScroll::_noTouch});
    checkMySize();
}

void MyScroll::registerTouches() {
    // Handlers already in place stay, so calling this again only restores what the owner has
    // cleared. Down comes before UP, since an entry with a release handler accepts no press
    // handler.
    clicks().addEventListenerMove(container_, {this, &MyScroll::_move});
    clicks().addEventListenerDown(container_, {this, &MyScroll::_tapDown});
    clicks().addEventListenerUP(container_, {this, &MyScroll::_noTouch});
    clicks().addEventListenerOut(container_, {this, &MyScroll::_noTouch});
    clicks().setDownMeido(container_, 0);
}

void MyScroll::reset() {
    registerTouches();
    // The owner may have closed under a finger, whose release then never arrived.
    _noTouch();
    checkMySize();
    resetMoment();
    OrderDepth(0);
}

void MyScroll::checkMySize() {
    hitArea_->_remove();
    // Measured with the hit area taken off, so that the area laid for the old rows does not count
    // in the new size.
    content_ = container_.getBounds(container_);
    hitArea_->_start(container_, content_);
    rowsCheckedAtY_.reset();

    if (const rt::DisplayObject* mask = container_.mask()) {
        const rt::Rectangle view = mask->boundsUnder(mask->matrix());
        viewTop_ = view.y;
        viewBottom_ = view.bottom();
    }
}

void MyScroll::resetMoment() {
    motion_ = Motion::Free;
    velocity_ = 0;
}

void MyScroll::OrderDepth(double fraction) {
    // With a view from 100 to 500, a fraction of 0.25 puts the origin at 200. This relies on the
    // view measured by checkMySize, which is why reset measures first.
    container_.setY(std::lerp(viewTop_, viewBottom_, std::clamp(fraction, 0.0, 1.0)));
}

void MyScroll::_tapDown(rt::PointerEvent& event) {
    if (press_ == Press::Pressed) return;
    resetMoment();
    fingerY_ = event.stageY();
    press_ = Press::Pressed;
}

void MyScroll::_move(rt::PointerEvent& event) {
    const double step = event.stageY() - fingerY_;
    // The step is cut to a whole number first: 10.9 is still a tap, 11 starts the drag. fingerY_
    // has not moved until then, so the list catches up by the whole distance at once. A poll that
    // comes before _tapDown finds the press free and moves nothing.
    if (press_ == Press::Pressed && std::abs(std::trunc(step)) > DRAG_THRESHOLD) press_ = Press::Dragging;
    if (press_ != Press::Dragging) return;

    container_.setY(container_.y() + step);
    fingerY_ = event.stageY();
    // A finger that rests away from the press point gives a step of 0 on the next frame, so
    // lifting it then causes no fling.
    velocity_ = step;  // the fling, should the finger lift now
}

void MyScroll::play_loop() {
    if (!startFlg_) return;
    if (press_ == Press::Free) {
        // Checked on each frame of a free fling as well: once the list has passed an edge, the
        // return speed replaces what is left of the fling.
        if (motion_ == Motion::Free) startReturnIfOutOfPlace();
        if (velocity_ != 0) glide();
    }
    _visibleCheck();
}

void MyScroll::startReturnIfOutOfPlace() {
    if (topEdge() > viewTop_) {
        // A gap of 80 gives a speed of −10, which friction makes −9.1 on the first frame. The
        // steps add up to more than 80 on the 17th frame, and snapToEdge then sets the list
        // exactly on the edge.
        velocity_ = (viewTop_ - topEdge()) * RETURN_SHARE;
        motion_ = Motion::ReturningUp;
    } else if (bottomEdge() < viewBottom_) {
        velocity_ = (viewBottom_ - bottomEdge()) * RETURN_SHARE;
        motion_ = Motion::ReturningDown;
    }
}

void MyScroll::glide() {
    velocity_ *= FRICTION;
    if (motion_ != Motion::Free) velocity_ = std::copysign(std::max(std::abs(velocity_), MIN_RETURN_SPEED), velocity_);
    if (std::abs(velocity_) < STOP_SPEED) resetMoment();
    container_.setY(container_.y() + velocity_);
    snapToEdge();
}

void MyScroll::snapToEdge() {
    const double topInPlace = viewTop_ - content_.y;
    const double bottomInPlace = viewBottom_ - content_.bottom();
    if (motion_ == Motion::ReturningUp) {
        if (topEdge() < viewTop_) restAt(topInPlace);
        if (bottomEdge() <= viewBottom_) restAt(bottomInPlace);
    } else if (motion_ == Motion::ReturningDown) {
        // The top is tested first, so a list shorter than its view settles at the top. With a view
        // of 0 to 400 and content of 0 to 300, the first step down from 0 is put straight back to
        // 0.
        if (topEdge() >= viewTop_) {
            restAt(topInPlace);
        } else if (bottomEdge() >= viewBottom_) {
            restAt(bottomInPlace);
        }
    }
}

void MyScroll::restAt(double containerY) {
    resetMoment();
    container_.setY(containerY);
}

void MyScroll::_visibleCheck() {
    // An empty rowsCheckedAtY_ equals no position, so the rows are checked again after every
    // measuring, even if the list has not moved.
    if (!container_.mask() || rowsCheckedAtY_ == container_.y()) return;
    rowsCheckedAtY_ = container_.y();
    for (const auto& row : container_.children()) {
        if (!dynamic_cast<rt::MovieClip*>(row.get())) continue;
        const double y = row->y() + container_.y();
        const double height = row->height();
        // One row height is kept as a margin on both sides: with a view of 0 to 400, a row 50 high
        // shows from −50 to 450.
        row->setVisible(y + height >= viewTop_ && y - height <= viewBottom_);
    }
}

void MyScroll::_remove() {
    hitArea_->_remove();
    _noTouch();
    resetMoment();
    _stop();
    clicks().removeEventListener(container_);
    // The stage and scene listeners are not known to the manager and have to be taken off here.
    // reset does not put them back; only the constructor adds them.
    rt::runtime().stage().removeEventListener(rt::Event::POINTER_LEAVE, {this, &MyScroll::_noTouch});
    if (scene_) {
        scene_->removeEventListener(rt::PointerEvent::UP, {this, &MyScroll::_noTouch});
        scene_->removeEventListener(rt::PointerEvent::ROLL_OUT, {this, &MyScroll::_noTouch});
    }
}
