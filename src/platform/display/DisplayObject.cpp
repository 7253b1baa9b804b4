#include "platform/display/DisplayObject.h"

#include "platform/Runtime.h"
#include "platform/device/PointerInput.h"
#include "platform/display/Stage.h"

namespace rt {

Stage* DisplayObject::stage() {
    return parent_ ? parent_->stage() : dynamic_cast<Stage*>(this);
}

EventDispatcher* DisplayObject::eventParent() const {
    return parent_;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(*this);
}

void DisplayObject::invalidate() {
    invalidate(0);
}

void DisplayObject::invalidate(int maskHops) {
    // The area to draw again is that of the object, or of the outermost ancestor whose filter spreads it.
    DisplayObject* changed = this;
    for (DisplayObject* object = this; object; object = object->parent_) {
        if (DisplayObject* masked = object->masked_.get()) {
            // A mask shows only through what it masks; masks that mask each other in a ring are drawn whole.
            if (maskHops < 2) return masked->invalidate(maskHops + 1);
            if (Stage* root = masked->stage()) root->markDirty();
            return;
        }
        if (!object->visible_) return;
        if (!object->filters_.empty()) changed = object;
        if (object->parent_) continue;
        if (auto* root = dynamic_cast<Stage*>(object)) root->noteChange(*changed);
    }
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScale(double value) {
    setScaleX(value);
    setScaleY(value);
}

void DisplayObject::setVisible(bool value) {
    takenOver_ |= bit(Property::Visible);
    if (visible_ == value) return;
    // Whichever way it goes, the redraw is asked for while the object shows.
    visible_ = true;
    invalidate();
    visible_ = value;
}

void DisplayObject::setWidth(double value) {
    const double unscaled = boundsUnder({}).width;
    if (unscaled > 0) setScaleX(std::copysign(value / unscaled, scaleX_));
}

void DisplayObject::setHeight(double value) {
    const double unscaled = boundsUnder({}).height;
    if (unscaled > 0) setScaleY(std::copysign(value / unscaled, scaleY_));
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask == mask_) return;
    // A mask serves one object at a time.
    if (mask && mask->masked_) mask->masked_->setMask(nullptr);
    if (mask_) mask_->masked_ = nullptr;
    mask_ = std::move(mask);
    if (mask_) mask_->masked_ = this;
    invalidate();
}

Matrix DisplayObject::maskToLocal() const {
    if (!mask_->parent_ || mask_->parent_ == parent_) return mask_->matrix().then(matrix().inverted());
    return mask_->globalMatrix().then(globalMatrix().inverted());
}

void DisplayObject::setFilters(std::vector<Filter> filters) {
    filters_ = std::move(filters);
    invalidate();
}

Matrix DisplayObject::matrix() const {
    const Matrix placed{scaleX_, 0, 0, scaleY_, x_, y_};
    if (rotation_ == 0) return placed;
    return Matrix::scaling(scaleX_, scaleY_).then(Matrix::rotation(rotation_)).then(Matrix::translation(x_, y_));
}

Matrix DisplayObject::globalMatrix() const {
    return parent_ ? matrix().then(parent_->globalMatrix()) : matrix();
}

Point DisplayObject::pointerPosition() const {
    return globalToLocal(runtime().pointer().position());
}

Rectangle DisplayObject::getBounds(const DisplayObject& space) const {
    // Up to an ancestor the mapping needs no inverse, which keeps it exact.
    Matrix transform;
    const DisplayObject* object = this;
    for (; object && object != &space; object = object->parent_) transform = transform.then(object->matrix());
    return boundsUnder(object ? transform : transform.then(space.globalMatrix().inverted()));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return globalBounds().intersects(other.globalBounds());
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    return globalBounds().contains({x, y}) && (!shapeFlag || covers(globalToLocal({x, y})));
}

}  // namespace rt
