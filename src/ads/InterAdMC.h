#pragma once

#include "ads/Ad.h"
#include "platform/display/Sprite.h"

class AdManager;

/// The web interstitial. A stand-in so far: it keeps its switches, and has neither a page nor an idle display.
class InterAdMC : public rt::Sprite {
public:
    explicit InterAdMC(AdManager& hub) : hub_(hub) {}

    void setHouchiDispSec(int seconds);
    /// Switches the display after a stretch without a touch, and restarts that stretch.
    void setHouchiOn(bool on);
    /// Switches the display on resume.
    void setChudanFukkiOn(bool on);
    bool getChudanFukkiOn() const;
    /// Makes now the time of the last interstitial, and restarts the idle count.
    void clear();

    Ad ad;

private:
    AdManager& hub_;
};
