/*
 * Wraps a single bitmap and shifts it, not the container, to align the picture; once destroy has
 * dropped it, the other methods do nothing or answer null.
 */
#include "media/BitmapContainer.h"

#include "shell/Main.h"

BitmapContainer::BitmapContainer() : myBmp_(std::make_shared<rt::Bitmap>(nullptr, Main::BITMAP_SMOOTHING)) {
    addChild(myBmp_);
}

void BitmapContainer::setBitmapData(Picture picture) {
    if (!myBmp_) return;
    myBmp_->setBitmapData(std::move(picture));
    // Without this test, clearing the picture would move the empty bitmap to the origin on the
    // auto-aligned axes.
    if (myBmp_->bitmapData()) align(autoAlignX, autoAlignY);
}

void BitmapContainer::destroy() {
    if (!myBmp_) return;
    myBmp_->setBitmapData(nullptr);
    myBmp_->removeFromParent();
    myBmp_.reset();
}

void BitmapContainer::align(AlignX alignX, AlignY alignY) {
    if (!myBmp_) return;
    const rt::Rectangle size = bitmapData() ? bitmapData()->rect() : rt::Rectangle{};
    if (alignX == AlignX::Left) myBmp_->setX(0);
    // A picture 100 wide goes to x = -50.
    if (alignX == AlignX::Center) myBmp_->setX(-size.width / 2);
    if (alignY == AlignY::Top) myBmp_->setY(0);
    if (alignY == AlignY::Center) myBmp_->setY(-size.height / 2);
    if (alignY == AlignY::Bottom) myBmp_->setY(-size.height);
}
