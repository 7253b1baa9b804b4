#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

struct _cairo;

namespace rt {

class DisplayObject;

/// Draws display trees into a picture.
class Canvas {
public:
    explicit Canvas(BitmapData& target, bool fastFilters = false);
    Canvas(const Canvas&) = delete;
    ~Canvas();

    /// Draws what the object paints, then its children. `transform` leads from the object's space to the picture.
    void drawContent(const DisplayObject& object, const Matrix& transform, double alpha = 1);

    // For DisplayObject::paint: these draw in the space of the object whose turn it is.
    void drawGraphics(const Graphics& graphics);
    void drawPicture(const BitmapData& picture, bool smoothing, const Matrix& placement = {});
    /// How much that space is magnified.
    double scale() const;

    static bool pathCovers(const Graphics::Path& path, Point point);

private:
    void drawChild(const DisplayObject& object, const Matrix& parentTransform, double parentAlpha);
    void drawMasked(const DisplayObject& object, const Matrix& transform, double alpha);
    void drawWithEffects(const DisplayObject& object, const Matrix& transform, double alpha);
    void drawPaths(const Graphics& graphics);
    Rectangle clipArea() const;

    _cairo* context_;
    bool fastFilters_;
    bool drawingMask_ = false;
    Matrix transform_;
    double alpha_ = 1;
};

}  // namespace rt
