/*
 * Keeps the ordered child list and the children's parent_ pointers in step. Adding ends in
 * addChildAt, which first detaches the child from its old parent, and removing ends in
 * removeChildAt; setChildIndex merely reorders the list. Indexes are checked before the list is
 * touched, so a refused call changes nothing. Bounds and hit tests recurse through the children.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <stdexcept>

#include "platform/Runtime.h"

namespace rt {
namespace {

void announceOnStage(DisplayObject& object) {
    object.dispatchEvent(Event(Event::ADDED_TO_STAGE));
    if (const DisplayObjectContainer* container = object.asContainer()) {
        // A copy, since a listener may add or remove children while the loop runs; its shared
        // pointers also keep the children alive until then.
        const auto children = container->children();
        for (const auto& child : children) announceOnStage(*child);
    }
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other shared pointers, so their raw back pointer
    // must not dangle.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    addChildAt(std::move(child), numChildren());
}

void DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("a null child cannot be added to \"" + name + "\"");
    // One past the last index is allowed and appends: with 3 children, 0 to 3 pass.
    checkIndex(index, numChildren() + 1);
    if (child->parent_ == this) {
        // The child is already among those counted, so the appending index is one too far: with 3
        // children, 3 becomes 2.
        setChildIndex(*child, std::min(index, numChildren() - 1));
        return;
    }
    // contains is also true for the object itself, so this refuses both a container in itself and
    // one in its own descendant. Either would close the parent chain into a loop.
    if (child->asContainer() && child->asContainer()->contains(*this)) {
        throw std::invalid_argument("\"" + child->name + "\" cannot be put inside itself");
    }

    child->removeFromParent();
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->invalidate();
    child->dispatchEvent(Event(Event::ADDED, true));
    // Looked up after the ADDED listeners have run, so a child they took off the stage is not
    // announced.
    if (child->stage()) announceOnStage(*child);
}

void DisplayObjectContainer::removeChild(DisplayObject& child) {
    removeChildAt(getChildIndex(child));
}

void DisplayObjectContainer::removeChildAt(int index) {
    DisplayObject& child = getChildAt(index);
    child.invalidate();
    child.parent_ = nullptr;
    // The pointer is handed over rather than dropped, so code still running in the child keeps a
    // live object. The erase then closes the emptied slot.
    runtime().releaseLater(std::move(children_[index]));
    children_.erase(children_.begin() + index);
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject& DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, numChildren());
    return *children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view childName) const {
    const auto found = std::ranges::find(children_, childName, &DisplayObject::name);
    return found == children_.end() ? nullptr : found->get();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
    const auto found = std::ranges::find_if(children_, [&](const auto& each) { return each.get() == &child; });
    if (found == children_.end()) throw std::invalid_argument("\"" + child.name + "\" is no child of \"" + name + "\"");
    return static_cast<int>(found - children_.begin());
}

void DisplayObjectContainer::setChildIndex(DisplayObject& child, int index) {
    checkIndex(index, numChildren());
    const auto from = children_.begin() + getChildIndex(child);
    const auto to = children_.begin() + index;
    if (from == to) return;
    if (from < to) {
        // Moving A to index 2 in A B C D gives B C A D: those in between shift down by one.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    child.invalidate();
}

bool DisplayObjectContainer::contains(const DisplayObject& object) const {
    // Climbs from the object towards the root, so the cost depends on depth and not on the number
    // of children.
    return &object == this || (object.parent_ && contains(*object.parent_));
}

Rectangle DisplayObjectContainer::boundsUnder(const Matrix& transform) const {
    // An empty box at the container's origin. united skips empty boxes, so it remains only when no
    // child has an area.
    Rectangle bounds{transform.tx, transform.ty, 0, 0};
    for (const auto& child : children_) bounds = bounds.united(child->boundsUnder(child->matrix().then(transform)));
    return bounds;
}

void DisplayObjectContainer::releaseDrawings() {
    for (const auto& child : children_) child->releaseDrawings();
}

bool DisplayObjectContainer::covers(Point local) const {
    return std::ranges::any_of(children_, [&](const auto& child) {
        const Matrix placed = child->matrix();
        // The point goes through the inverse of the child's matrix into the child's own
        // coordinates. A child scaled to zero has no inverse and covers nothing.
        return !child->isMask() && placed.isInvertible() && child->covers(placed.inverted().apply(local));
    });
}

void DisplayObjectContainer::checkIndex(int index, int count) const {
    if (index < 0 || index >= count) {
        throw std::invalid_argument("\"" + name + "\" has no child index " + std::to_string(index));
    }
}

}  // namespace rt
