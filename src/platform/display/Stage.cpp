/*
 * Records what must be drawn again, object by object or, once `whole_` is set, all at once.
 */
#include "platform/display/Stage.h"

namespace rt {

void Stage::markDirty() {
    dirty_ = true;
    if (std::exchange(whole_, true)) return;
    for (const Change& change : changed_) {
        // Otherwise noteChange would still skip the object when tracking starts again.
        if (change.object) change.object->changeNoted_ = false;
    }
    changed_.clear();
    region_.clear();
}

void Stage::noteChange(DisplayObject& object) {
    dirty_ = true;
    if (whole_ || std::exchange(object.changeNoted_, true)) return;
    region_.add(object.paintedBounds_);
    changed_.push_back({&object, object.paintedBounds_});
    if (changed_.size() > MAX_CHANGES) markDirty();
}

}  // namespace rt
