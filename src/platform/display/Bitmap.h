#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace rt {

/// Shows a picture with its top-left corner at the origin.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    /// Whether a scaled or rotated picture is interpolated.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    Rectangle boundsUnder(const Matrix& transform) const override;
    bool covers(Point local) const override { return data_ && data_->rect().contains(local); }
    void paint(Canvas& canvas) const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

}  // namespace rt
