#pragma once

#include <memory>

#include "media/BitmapContainer.h"
#include "media/Pictures.h"
#include "platform/display/Shape.h"
#include "shell/SpriteEX.h"

/// The item on the examination desk: the picture of the side shown, a dirt layer for each side that the cloth wipes,
/// and the black-light picture, which shows only under the lamp's spot.
///
/// The holders show the pictures at DESK_SCALE, so the loupe, which shows them at full size, magnifies by its inverse.
class ShouhinMC : public SpriteEX {
public:
    static constexpr double DESK_SCALE = 0.55;
    /// The radius of the lamp's spot, in the view's own space.
    static constexpr double HIKARI_RADIUS = 52;

    ShouhinMC();

    /// Takes the pictures of a new item and releases the dirt of the last. A side's missing lens copy of the dirt is
    /// the displayed copy itself, so the loupe always shows what the cloth has left. Chooses no side.
    void setup(Picture front, Picture rear, PictureSides blackLights, PictureSides yogore, PictureSides realYogore);
    /// Empties the holders and lets go of every picture.
    void imageDispose();
    void setViewMuki(bool isFront);
    /// Wipes the dirt of the side shown under the brush, whose top-left corner goes to the stage point.
    void erase(rt::Point stagePoint);
    void lightStart(bool isOmote);
    void blackLightStop();
    /// The lens copy of the dirt of the side shown.
    Picture getYogoreImage() const;
    bool isFront() const { return _isFront; }
    void _remove() override;

    std::shared_ptr<BitmapContainer> itemContainer;
    std::shared_ptr<BitmapContainer> yogoreContainerF;
    std::shared_ptr<BitmapContainer> yogoreContainerR;
    std::shared_ptr<BitmapContainer> blackLightContainer;
    std::shared_ptr<rt::Shape> hikari_mask;
    /// The lens copies of the dirt; slot 1 front, 2 rear.
    PictureSides realYogoreImages;
    /// The brush, "YubisakiIMG": its pixels above 1 wipe.
    Picture circle;

private:
    static int slotOf(bool front) { return front ? 1 : 2; }
    BitmapContainer& yogoreContainer(bool front) const { return front ? *yogoreContainerF : *yogoreContainerR; }

    Picture frontImage;
    Picture rearImage;
    PictureSides blackLightImages;
    PictureSides yogoreImages;
    bool _isFront = false;
};
