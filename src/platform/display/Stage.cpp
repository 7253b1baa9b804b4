#include "platform/display/Stage.h"

namespace rt {

void Stage::markDirty() {
    dirty_ = true;
    if (std::exchange(whole_, true)) return;
    for (const Weak<DisplayObject>& object : changed_) {
        if (object) object->changeNoted_ = false;
    }
    changed_.clear();
    region_.clear();
}

void Stage::noteChange(DisplayObject& object) {
    dirty_ = true;
    if (whole_ || std::exchange(object.changeNoted_, true)) return;
    region_.add(object.paintedBounds_);
    changed_.emplace_back(&object);
    if (changed_.size() > MAX_CHANGES) markDirty();
}

}  // namespace rt
