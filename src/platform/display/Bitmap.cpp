#include "platform/display/Bitmap.h"

#include "platform/render/Canvas.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : smoothing_(smoothing) {
    setBitmapData(std::move(data));
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == data_) return;
    data_ = std::move(data);
    if (data_) {
        auto& shown = data_->viewers_.bitmaps;
        std::erase_if(shown, [this](const Weak<Bitmap>& bitmap) { return !bitmap || bitmap.get() == this; });
        shown.emplace_back(this);
    }
    invalidate();
}

void Bitmap::setSmoothing(bool smoothing) {
    if (smoothing == smoothing_) return;
    smoothing_ = smoothing;
    invalidate();
}

Rectangle Bitmap::boundsUnder(const Matrix& transform) const {
    return transform.apply(data_ ? data_->rect() : Rectangle{});
}

void Bitmap::paint(Canvas& canvas) const {
    if (data_) canvas.drawPicture(*data_, smoothing_);
}

}  // namespace rt
