#pragma once

#include "media/Pictures.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

/// Holds one picture and aligns it to the holder's origin. Clips place it as `"clip": "BitmapContainer"`.
class BitmapContainer : public rt::Sprite {
public:
    /// Which part of the picture lies at the origin; None leaves it where it is.
    enum class AlignX { None, Left, Center };
    enum class AlignY { None, Top, Center, Bottom };

    BitmapContainer();

    /// Applied to each picture that is set.
    AlignX autoAlignX = AlignX::None;
    AlignY autoAlignY = AlignY::None;

    Picture bitmapData() const { return myBmp_ ? myBmp_->bitmapData() : nullptr; }
    /// Null clears the picture.
    void setBitmapData(Picture picture);
    /// Null after destroy.
    rt::Bitmap* myBmp() const { return myBmp_.get(); }

    /// These align the present picture only.
    void alignCenter() { align(AlignX::Center, AlignY::Center); }
    void alignCenterXBottomY() { align(AlignX::Center, AlignY::Bottom); }

    /// Empties the holder for good.
    void destroy();

private:
    void align(AlignX alignX, AlignY alignY);

    std::shared_ptr<rt::Bitmap> myBmp_;
};
