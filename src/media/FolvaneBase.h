#pragma once

#include <array>
#include <optional>

#include "media/IFolvaneBase.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

/// The geometry of the fold, and the two masked faces that show it.
class FolvaneBase : public rt::Sprite, public virtual IFolvaneBase {
public:
    using Polygon = std::vector<rt::Point>;

    FolvaneBase(double width, double height);

    bool setOrigin(double originX, double originY, double pickX, double pickY) override;
    void flip(double x, double y) override;
    void setConstrain(std::vector<rt::Point> points) override { constrain_ = std::move(points); }
    void addFSP(std::shared_ptr<rt::DisplayObject> page) override { front_.content.addChild(std::move(page)); }
    void removeFSP() override { front_.content.removeChildren(); }
    void addBSP(std::shared_ptr<rt::DisplayObject> page) override { back_.content.addChild(std::move(page)); }
    void removeBSP() override { back_.content.removeChildren(); }
    double getOpenArea() const override { return openArea_ / (pageWidth * pageHeight); }

    /// Setting a coordinate of the flip point folds the sheet.
    double flipX() const { return orderPoint_.x; }
    double flipY() const { return orderPoint_.y; }
    void setFlipX(double x) { flip(x, flipY()); }
    void setFlipY(double y) { flip(flipX(), y); }

    double pickPointX() const { return pickPoint_.x; }
    double pickPointY() const { return pickPoint_.y; }
    double pickOrderPointX() const { return pickOrderPoint_.x; }
    double pickOrderPointY() const { return pickOrderPoint_.y; }
    /// Where the pick point has landed: the flip point, unless the crease was held back.
    rt::Point distPoint() const { return distPoint_; }
    /// The resting and the turned part of the page. Both are empty while no crease crosses it.
    const Polygon& vertMaskFSP() const { return vertMaskFSP_; }
    const Polygon& vertMaskBSP() const { return vertMaskBSP_; }

    const double pageWidth;
    const double pageHeight;

private:
    struct Face {
        Face(rt::Sprite& leaf, const char* name);
        void show(const Polygon& part);

        rt::Sprite& container;
        rt::Sprite& content;
        rt::Shape& mask;
    };
    struct Crease {
        rt::Point center;
        rt::Point pull;  ///< the unit vector across the crease, from the turned side to the resting side

        double depthOf(rt::Point point) const { return (center - point).dot(pull); }
    };

    Polygon wholePage() const { return {{0, 0}, {pageWidth, 0}, {pageWidth, pageHeight}, {0, pageHeight}}; }
    void holdBack(Crease& crease);
    bool split(const Crease& crease);
    void showParts(const Polygon& resting, Polygon turned);

    const std::array<rt::Point, 5> faceVertices_;  ///< the outline, closed on itself
    Face front_;
    Face back_;

    rt::Point pickOrderPoint_;
    rt::Point pickPoint_;
    rt::Point orderPoint_;
    rt::Point distPoint_;
    std::vector<rt::Point> constrain_;
    bool constrainFlag_ = false;  ///< a crease that misses the page leaves it flat instead of wholly turned
    double openArea_ = 0;
    Polygon vertMaskFSP_;
    Polygon vertMaskBSP_;
};
