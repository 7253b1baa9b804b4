#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Effects.h"
#include "platform/display/Geometry.h"
#include "platform/event/EventDispatcher.h"

namespace rt {

class Canvas;
class DisplayObjectContainer;
class Stage;

/// A node of the display tree. Make it with std::make_shared; its parent then shares it.
class DisplayObject : public EventDispatcher {
public:
    std::string name;
    /// Whether an interactive object can be the target of pointer events.
    bool mouseEnabled = true;

    DisplayObjectContainer* parent() const { return parent_; }
    /// Null while the object is not under the stage.
    Stage* stage();
    /// Does nothing without a parent.
    void removeFromParent();

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    /// On a timeline child, setting a property by code takes it from the timeline: later keys leave it alone.
    void setX(double value) { takeOver(Property::X, x_, value); }
    void setY(double value) { takeOver(Property::Y, y_, value); }
    void setPosition(double x, double y);
    void setScaleX(double value) { takeOver(Property::ScaleX, scaleX_, value); }
    void setScaleY(double value) { takeOver(Property::ScaleY, scaleY_, value); }
    void setScale(double value);
    void setRotation(double value) { takeOver(Property::Rotation, rotation_, value); }
    void setAlpha(double value) { takeOver(Property::Alpha, alpha_, value); }
    void setVisible(bool value);

    /// The properties that timelines and tweens animate, in the order of Placement::NUMBERS, then visible.
    enum class Property : std::uint8_t { X, Y, ScaleX, ScaleY, Rotation, Alpha, Visible };
    static constexpr std::size_t PROPERTIES = 7;
    /// Whether code has set the property since the timeline last placed the object afresh.
    bool isTakenOver(Property property) const { return takenOver_ & bit(property); }

    /// The size in the parent's space, hidden children included. Setting it scales the object.
    double width() const { return boundsUnder(matrix()).width; }
    double height() const { return boundsUnder(matrix()).height; }
    virtual void setWidth(double value);
    virtual void setHeight(double value);

    /// The object shows, and is hit, only where its mask is filled. A mask is not drawn itself;
    /// one without a parent lies in the space of the masked object's parent.
    DisplayObject* mask() const { return mask_.get(); }
    void setMask(std::shared_ptr<DisplayObject> mask);
    /// From the mask's space to the object's own. There must be a mask.
    Matrix maskToLocal() const;
    bool isMask() const { return static_cast<bool>(masked_); }

    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& value) { change(colorTransform_, value); }
    const std::vector<Filter>& filters() const { return filters_; }
    void setFilters(std::vector<Filter> filters);
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode value) { change(blendMode_, value); }

    /// From the object's own space to its parent's, and to the stage.
    Matrix matrix() const;
    Matrix globalMatrix() const;
    Point localToGlobal(Point point) const { return globalMatrix().apply(point); }
    Point globalToLocal(Point point) const { return globalMatrix().inverted().apply(point); }
    /// The pointer's position in the object's own space.
    Point pointerPosition() const;

    /// The box around the object and everything inside it, in the space of another object.
    Rectangle getBounds(const DisplayObject& space) const;
    Rectangle globalBounds() const { return boundsUnder(globalMatrix()); }
    /// The box around the object after mapping its own space through `transform`.
    virtual Rectangle boundsUnder(const Matrix& transform) const = 0;

    /// Whether the two objects' boxes overlap on the stage.
    bool hitTestObject(const DisplayObject& other) const;
    /// Whether a stage point lies in the object's box or, with shapeFlag, on what it draws.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    /// Whether a point of the object's own space lies on what it draws, even while it is hidden.
    virtual bool covers(Point local) const = 0;

    /// Interactive objects take pointer events themselves; the others pass them to their parent.
    virtual bool isInteractive() const { return false; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    const DisplayObjectContainer* asContainer() const { return const_cast<DisplayObject*>(this)->asContainer(); }

    /// Draws the object's own content, without its children.
    virtual void paint(Canvas&) const {}
    /// Makes ahead what paint() makes the first time it draws, such as a stored drawing or the lines of a text, and
    /// draws nothing, so that the first drawing has less to do. Canvas::prepare calls it in the space of the drawing.
    virtual void prepare(Canvas&) const {}
    /// Lets go, inside the object too, of what paint() keeps so as to draw faster again (the stored drawings of its
    /// gradients, the pictures of its texts), for an object that will not show for a while; its next drawing makes
    /// them again, alike.
    virtual void releaseDrawings() {}
    /// The box around what paint() draws, after mapping the object's space through `transform`.
    virtual Rectangle paintedUnder(const Matrix& transform) const { return boundsUnder(transform); }
    /// Whether a clip whose side runs along `side` (a thin box on the display) leaves the pixels that paint() draws
    /// inside it as they were, when the object's space is mapped through `transform`.
    virtual bool drawsAlikeWhenCut(const Matrix&, const Rectangle&) const { return true; }
    /// Asks for a redraw if the object can be seen.
    void invalidate();

protected:
    EventDispatcher* eventParent() const override;
    /// Moves the object as its own layout needs, leaving the property to the timeline.
    void shiftX(double value) { change(x_, value); }

private:
    friend class Canvas;
    friend class DisplayObjectContainer;
    friend class MovieClip;
    friend class Stage;
    friend class StageRenderer;
    friend class Tween;

    static constexpr std::uint8_t bit(Property property) { return 1 << static_cast<int>(property); }
    template <class T>
    void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        invalidate();
    }
    void invalidate(int maskHops);
    void takeOver(Property property, double& field, double value) {
        takenOver_ |= bit(property);
        change(field, value);
    }

    DisplayObjectContainer* parent_ = nullptr;
    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    bool visible_ = true;
    bool offTimeline_ = false;      ///< a timeline child outside its frame range
    std::uint8_t takenOver_ = 0;    ///< the properties set by code, one bit each
    bool changeNoted_ = false;      ///< the stage has its old area and looks up its new one at the next drawing
    Rectangle paintedBounds_;       ///< where on the display the last drawing put it and everything inside it
    std::uint64_t measuredIn_ = 0;  ///< the drawing that last measured it, counted from 1
    /// What it and everything inside it paint, in the order of the paintings of that drawing: [from, to).
    std::size_t paintingsFrom_ = 0;
    std::size_t paintingsTo_ = 0;
    /// For each property, the play of a tween that last began to animate it; older plays leave it alone.
    std::array<std::uint64_t, PROPERTIES> tweenPlays_{};
    std::shared_ptr<DisplayObject> mask_;
    Weak<DisplayObject> masked_;
    ColorTransform colorTransform_;
    std::vector<Filter> filters_;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace rt
