#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace rt {

/// A display object with children, stacked from index 0 at the bottom.
/// A wrong index or an object that is no child throws std::invalid_argument.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    /// When false the container takes the pointer events of everything inside it.
    bool mouseChildren = true;

    /// Adding an object that has a parent already moves it.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChild(DisplayObject& child) { addChild(shared(child)); }
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Makes a child on top and returns it.
    template <class T, class... Args>
    T& addNew(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        addChild(child);
        return *child;
    }

    /// A removed child lives at least until the end of the frame.
    void removeChild(DisplayObject& child);
    void removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    DisplayObject& getChildAt(int index) const;
    /// Null when no present child has the name.
    DisplayObject* getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(DisplayObject& child, int index);
    /// Whether the object is this container or lies inside it at any depth.
    bool contains(const DisplayObject& object) const;

    Rectangle boundsUnder(const Matrix& transform) const override;
    /// The children are measured on their own.
    Rectangle paintedUnder(const Matrix&) const override { return {}; }
    bool covers(Point local) const override;
    bool isInteractive() const override { return true; }
    void releaseDrawings() override;
    using DisplayObject::asContainer;
    DisplayObjectContainer* asContainer() override { return this; }

private:
    void checkIndex(int index, int count) const;

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace rt
