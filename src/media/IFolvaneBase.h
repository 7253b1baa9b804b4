#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

/// A sheet with two faces that folds flat along a straight crease. One point of its outline, the pick point, is moved
/// to the flip point; the crease lies halfway between them. Coordinates start at the page's top-left corner.
class IFolvaneBase {
public:
    virtual ~IFolvaneBase() = default;

    /// Picks the point at which the ray from (pickX, pickY) towards the origin meets the outline. False, with the
    /// former pick point kept, when there is none. It must have succeeded before the first fold.
    virtual bool setOrigin(double originX, double originY, double pickX, double pickY) = 0;
    /// Folds the sheet for a flip point.
    virtual void flip(double x, double y) = 0;
    /// The points that are never turned over: the crease is held back for them.
    virtual void setConstrain(std::vector<rt::Point> points) = 0;

    /// The content of the front and of the back, which is laid out as it reads from behind.
    virtual void addFSP(std::shared_ptr<rt::DisplayObject> page) = 0;
    virtual void removeFSP() = 0;
    virtual void addBSP(std::shared_ptr<rt::DisplayObject> page) = 0;
    virtual void removeBSP() = 0;

    /// The turned share of the page, 0..1.
    virtual double getOpenArea() const = 0;
};
