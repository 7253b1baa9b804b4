#pragma once

class GameRoot;
class MySqlLite;

/// The player's sound settings and the switch of the idle and resume interstitials.
class MySystem {
public:
    explicit MySystem(GameRoot& main);

    /// 1 while the music, or the effects, are off.
    int bgmNg() const;
    int seNg() const;

    /// Switches both interstitials, for this run.
    void interAdActivate(bool on);
    bool interAdHouchiOn() const { return interAdOn_; }
    /// What interAdActivate switches in the adverts; the adverts register it.
    static inline void (*interAdSwitch)(GameRoot& main, bool on) = nullptr;

private:
    GameRoot& main_;
    MySqlLite* so_;
    bool interAdOn_ = false;
};
