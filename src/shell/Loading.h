#pragma once

#include "platform/display/MovieClip.h"

/// The curtain of a scene change. It takes itself off its parent once it has opened again.
class Loading : public rt::MovieClip {
public:
    static constexpr int CLOSING_FRAME = 2;
    static constexpr int COVERED_FRAME = 10;
    static constexpr int HOLD_FRAME = 11;
    static constexpr int OPENED_FRAME = 18;

    Loading();

    /// The advert look announces an interstitial.
    void close(bool advertLook);
    void hold() { gotoAndStop(HOLD_FRAME); }
    void open() { gotoAndPlay(HOLD_FRAME); }

private:
    rt::MovieClip& _in = child("_in");
    rt::MovieClip& cm_inter = child("_in.cm_inter");
};
