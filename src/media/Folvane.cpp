/*
 * Gives the fold a pose of rest and reports OPEN once per rise: with a ratio of 0.2, turned shares
 * of 0.1, 0.3 and 0.4 dispatch only at 0.3.
 */
#include "media/Folvane.h"

#include "media/FolvaneEvent.h"

Folvane::Folvane(double width, double height, double border, double openAt)
    : FolvaneBase(width, height), reactBorder(border), openRatio(openAt) {
    addEventListener(rt::Event::ADDED, {this, &Folvane::onAdded});
}

void Folvane::flip(double x, double y) {
    FolvaneBase::flip(x, y);
    const bool wasOpen = openFlag_;
    openFlag_ = getOpenArea() >= openRatio;
    if (openFlag_ && !wasOpen) dispatchEvent(FolvaneEvent(FolvaneEvent::OPEN));
}

void Folvane::reset() {
    openFlag_ = false;
    pickFlag_ = true;
    resetMidProcess();
}

void Folvane::resetMidProcess() {
    setOrigin(0, pageHeight, reactBorder, pageHeight - reactBorder);
    flip(pickPointX(), pickPointY());
}

void Folvane::onAdded(rt::Event& event) {
    // Only the leaf's own adding counts. The listener is then removed, so a later re-adding keeps
    // the pose.
    if (event.target() != this) return;
    removeEventListener(rt::Event::ADDED, {this, &Folvane::onAdded});
    reset();
}
