/*
 * Stacks the pictures of the examined item: the item itself, a dirt layer for each side and a
 * black-light picture seen through a round mask. setup hands over the pictures, and setViewMuki
 * then has to choose a side, since only it shows the item. Wiping edits the dirt pictures in
 * place, so each side keeps its progress when the item is turned. The side in view also decides
 * which dirt erase wipes and getYogoreImage returns.
 */
#include "appraisal/ShouhinMC.h"

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"

namespace {

/// A brush pixel wipes when its colour value, alpha first, is above this.
constexpr std::uint32_t BRUSH_THRESHOLD = 1;

// Every layer gets the same scale and the same bottom-centre alignment, so that the pictures lie
// exactly over one another.
std::shared_ptr<BitmapContainer> addHolder(rt::DisplayObjectContainer& parent, const char* name) {
    auto holder = std::make_shared<BitmapContainer>();
    holder->name = name;
    holder->autoAlignX = BitmapContainer::AlignX::Center;
    holder->autoAlignY = BitmapContainer::AlignY::Bottom;
    holder->setScale(ShouhinMC::DESK_SCALE);
    parent.addChild(holder);
    return holder;
}

}  // namespace

// The view starts with the black light off and its mask detached; lightStart attaches the mask
// when it is needed.
ShouhinMC::ShouhinMC()
    : itemContainer(addHolder(*this, "itemContainer")),
      yogoreContainerF(addHolder(*this, "yogoreContainerF")),
      yogoreContainerR(addHolder(*this, "yogoreContainerR")),
      blackLightContainer(addHolder(*this, "blackLightContainer")),
      hikari_mask(std::make_shared<rt::Shape>()),
      circle(rt::runtime().assets().picture("YubisakiIMG")) {
    name = "images";
    hikari_mask->name = "hikari_mask";
    hikari_mask->graphics.beginFill(0xFFFFFF);
    hikari_mask->graphics.drawCircle(0, 0, HIKARI_RADIUS);
    hikari_mask->graphics.endFill();
    hikari_mask->mouseEnabled = false;
    hikari_mask->setVisible(false);
    // Touches on the pictures go to the view itself.
    mouseChildren = false;
    blackLightStop();
}

void ShouhinMC::setup(Picture front, Picture rear, PictureSides blackLights, PictureSides yogore,
                      PictureSides realYogore) {
    frontImage = std::move(front);
    rearImage = std::move(rear);
    blackLightContainer->setPosition(itemContainer->x(), itemContainer->y());
    // The last item's copies go with the references: the loupe may still show one, so nothing is disposed here.
    blackLightImages = std::move(blackLights);
    yogoreImages = std::move(yogore);
    realYogoreImages = std::move(realYogore);
    // Both dirt layers are filled at once, so turning the item only switches their visibility. A
    // side without a separate picture for the loupe shares the dirt picture, which erase
    // recognises and wipes once.
    for (const bool side : {true, false}) {
        const int slot = slotOf(side);
        yogoreContainer(side).setBitmapData(yogoreImages[slot]);
        if (!realYogoreImages[slot]) realYogoreImages[slot] = yogoreImages[slot];
    }
}

// The holders are emptied first, then the references go. A picture that someone else still holds
// lives on.
void ShouhinMC::imageDispose() {
    for (BitmapContainer* holder :
         {itemContainer.get(), yogoreContainerF.get(), yogoreContainerR.get(), blackLightContainer.get()}) {
        holder->setBitmapData(nullptr);
    }
    frontImage = rearImage = nullptr;
    blackLightImages = yogoreImages = realYogoreImages = {};
}

void ShouhinMC::setViewMuki(bool isFront) {
    itemContainer->setBitmapData(isFront ? frontImage : rearImage);
    yogoreContainerF->setVisible(isFront);
    yogoreContainerR->setVisible(!isFront);
    _isFront = isFront;
}

// Wipes the brush's shape out of the dirt on the side in view, at a point given in stage
// coordinates. Does nothing when that side has no dirt or the brush is gone.
void ShouhinMC::erase(rt::Point stagePoint) {
    BitmapContainer& layer = yogoreContainer(_isFront);
    const Picture dirt = layer.bitmapData();
    if (!dirt || !circle) return;
    const rt::Point local = layer.myBmp()->globalToLocal(stagePoint);
    // Rounded down and not towards zero, so the brush moves evenly across the left and top edges:
    // -0.5 becomes -1, not 0.
    const rt::Point pixel{std::floor(local.x), std::floor(local.y)};
    dirt->threshold(*circle, circle->rect(), pixel, rt::BitmapData::Compare::Greater, BRUSH_THRESHOLD);
    const Picture& lens = realYogoreImages[slotOf(_isFront)];
    // The loupe's picture is wiped at the same pixel position, so both pictures must share size
    // and origin. When they are one picture, the second wipe is skipped.
    if (lens && lens != dirt) {
        lens->threshold(*circle, circle->rect(), pixel, rt::BitmapData::Compare::Greater, BRUSH_THRESHOLD);
    }
}

// Switching off first gives a clean restart if the light is already on. That also detaches the
// mask, so it must be added again before it is used.
void ShouhinMC::lightStart(bool isOmote) {
    blackLightContainer->setBitmapData(blackLightImages[slotOf(isOmote)]);
    blackLightStop();
    addChild(hikari_mask);
    blackLightContainer->setMask(hikari_mask);
    blackLightContainer->setVisible(true);
    hikari_mask->setVisible(true);
}

void ShouhinMC::blackLightStop() {
    blackLightContainer->setVisible(false);
    hikari_mask->setVisible(false);
    hikari_mask->removeFromParent();
}

// Returns the very picture that erase wipes, so further wiping shows through a reference taken
// earlier.
Picture ShouhinMC::getYogoreImage() const {
    return realYogoreImages[slotOf(_isFront)];
}

void ShouhinMC::_remove() {
    // The mask is released before the holders are destroyed. With the brush gone as well, a late
    // call to erase does nothing.
    blackLightContainer->setMask(nullptr);
    for (BitmapContainer* holder :
         {itemContainer.get(), yogoreContainerF.get(), yogoreContainerR.get(), blackLightContainer.get()}) {
        holder->destroy();
    }
    imageDispose();
    circle = nullptr;
    SpriteEX::_remove();
}
