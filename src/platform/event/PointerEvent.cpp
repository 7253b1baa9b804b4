/*
 * Finds a pointer event's display object and keeps both positions in step; without such a target,
 * local equals stage position.
 */
#include "platform/event/PointerEvent.h"

#include "platform/display/DisplayObject.h"

namespace rt {

DisplayObject* PointerEvent::targetObject() const {
    return dynamic_cast<DisplayObject*>(target());
}

void PointerEvent::moveTo(Point stagePoint) {
    const DisplayObject* object = targetObject();
    stage_ = stagePoint;
    local_ = object ? object->globalToLocal(stagePoint) : stagePoint;
}

}  // namespace rt
