#pragma once

#include <functional>
#include <unordered_set>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace rt {

/// Shows a picture with its top-left corner at the origin.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    /// Makes the picture when something first looks at the bitmap or draws it, as a clip's child that shows only on
    /// later frames, which may never come. A failure goes to the runtime's onError and leaves the bitmap empty.
    struct Later {
        std::function<std::shared_ptr<BitmapData>()> make;
    };
    Bitmap(Later later, bool smoothing);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap() override;

    /// Every bitmap in memory, on the stage or not, for the reports of where memory goes.
    static const std::unordered_set<const Bitmap*>& all() { return all_; }
    /// The picture, null where none is made yet; unlike bitmapData() it makes none.
    const BitmapData* pictureIfMade() const { return data_.get(); }

    const std::shared_ptr<BitmapData>& bitmapData() const {
        made();
        return data_;
    }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    /// Whether a scaled or rotated picture is interpolated.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    Rectangle boundsUnder(const Matrix& transform) const override;
    bool covers(Point local) const override { return bitmapData() && data_->rect().contains(local); }
    void paint(Canvas& canvas) const override;

private:
    void made() const {
        if (later_.make) const_cast<Bitmap*>(this)->make();
    }
    void make();

    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
    Later later_;  ///< until the picture is made

    static inline std::unordered_set<const Bitmap*> all_;
};

}  // namespace rt
