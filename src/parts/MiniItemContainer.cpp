/*
 * Stacks two bitmap holders, the item below and its dirt above, and fills both from one image
 * number. Callers set the image first and then call setScale, which measures what is currently
 * shown. After _remove the holders are null and setting an image does nothing.
 */
#include "parts/MiniItemContainer.h"

#include <algorithm>

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "shell/Main.h"
#include "state/ObjectData.h"

namespace {

// Both holders share this alignment, so the two pictures line up at the bottom centre.
BitmapContainer& addHolder(rt::Sprite& parent) {
    auto& holder = parent.addNew<BitmapContainer>();
    holder.autoAlignX = BitmapContainer::AlignX::Center;
    holder.autoAlignY = BitmapContainer::AlignY::Bottom;
    holder.mouseEnabled = false;
    return holder;
}

/// A clean side comes back from the cache as a single clear pixel.
bool hasDirt(const Picture& dirt) {
    // A null picture or one of 1 by 1 is no dirt; 1 by 40 is.
    return dirt && (dirt->width() > 1 || dirt->height() > 1);
}

}  // namespace

MiniItemContainer::MiniItemContainer() : itemContainer_(&addHolder(*this)), yogoreContainer_(&addHolder(*this)) {
    mouseChildren = false;
    yogoreContainer_->setVisible(false);
}

void MiniItemContainer::setImage(const ObjectData& object) {
    setImageByNo(object.imageNo);
}

void MiniItemContainer::setImageByNo(int imageNo) {
    if (!itemContainer_ || !main) return;
    BitmapDataMaster& pictures = *main->bitmapDataMaster;
    itemContainer_->setBitmapData(pictures.getItemImage(imageNo));
    const Picture dirt = pictures.getYogoreImageOmoteBlur(imageNo);
    // Passing null also drops the dirt of the previous item when the container is reused.
    yogoreContainer_->setBitmapData(hasDirt(dirt) ? dirt : nullptr);
    yogoreContainer_->setVisible(hasDirt(dirt));
}

void MiniItemContainer::setScale(double size) {
    // The scale goes back to 1 first, so repeated calls do not build on each other. For a size of
    // 110, a picture of 220 by 150 gets 110 / 220 = 0.5, and one of 80 by 60 stays at 1.
    rt::DisplayObject::setScale(1);
    const rt::Rectangle bounds = boundsUnder({});
    const double longer = bounds.width > bounds.height ? bounds.width : bounds.height;
    if (longer > size && size > 0) rt::DisplayObject::setScale(size / longer);
}

void MiniItemContainer::_remove() {
    // Looping over the addresses lets the members themselves be set to null.
    for (BitmapContainer** holder : {&itemContainer_, &yogoreContainer_}) {
        if (*holder) (*holder)->destroy();
        *holder = nullptr;
    }
    SpriteEX::_remove();
}
