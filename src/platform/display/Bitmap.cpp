/*
 * Shows a picture that may be made only when first asked for. Bounds and painting reach it through
 * bitmapData(), which runs a pending make(), and the picture lists its bitmaps so that changes to
 * it redraw them.
 */
#include "platform/display/Bitmap.h"

#include <utility>

#include "platform/Runtime.h"
#include "platform/render/Canvas.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : smoothing_(smoothing) {
    all_.insert(this);
    setBitmapData(std::move(data));
}

Bitmap::Bitmap(Later later, bool smoothing) : smoothing_(smoothing), later_(std::move(later)) {
    all_.insert(this);
}

Bitmap::~Bitmap() {
    all_.erase(this);
}

void Bitmap::make() {
    // Emptied first, so a maker that looks at this bitmap finds null instead of starting again,
    // and a failed one is not retried.
    const Later later = std::exchange(later_, {});
    std::shared_ptr<BitmapData> data;
    runtime().guarded([&] { data = later.make(); });
    // Nothing has seen the bitmap without its picture, so there is nothing to redraw.
    data_ = std::move(data);
    if (data_) data_->viewers_.bitmaps.emplace_back(this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    later_ = {};
    if (data == data_) return;
    data_ = std::move(data);
    if (data_) {
        auto& shown = data_->viewers_.bitmaps;
        // A replaced picture keeps its entry for this bitmap, so going from A to B and back to A
        // would list it twice.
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
    return transform.apply(bitmapData() ? data_->rect() : Rectangle{});
}

void Bitmap::paint(Canvas& canvas) const {
    if (bitmapData()) canvas.drawPicture(*data_, smoothing_);
}

}  // namespace rt
