#pragma once

#include "media/FolvaneBase.h"
#include "media/IFolvane.h"

/// A leaf: a folding sheet that rests flat, picked at a corner, and reports when it has opened (FolvaneEvent::OPEN).
/// It resets itself when it first gets a parent.
class Folvane : public FolvaneBase, public IFolvane {
public:
    Folvane(double width, double height, double border = 16, double openAt = 0.5);

    void flip(double x, double y) override;
    void reset() override;
    bool allowFlip() const override { return pickFlag_; }
    void setAllowFlip(bool allow) override { pickFlag_ = allow; }
    /// A leaf never turns by itself; its book moves it.
    bool isFlip() const { return false; }

protected:
    /// Takes the pose of rest: flat, picked at the bottom-left corner.
    virtual void resetMidProcess();

    /// How far inside the picked corner the pick order point rests, on both axes.
    const double reactBorder;
    const double openRatio;

private:
    void onAdded(rt::Event& event);

    bool openFlag_ = false;
    bool pickFlag_ = true;
};
