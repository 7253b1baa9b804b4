#pragma once

#include "story/PlainPop.h"

class GameEvent;

/// Plays a rewarded video as it opens, then tells how it went: the reward, or that no video was to be had.
class DougaNotifyPop : public PlainPop {
public:
    DougaNotifyPop();

    void _start() override;
    void _stop() override;

private:
    void onCompleteVideo(GameEvent& event);
};
