#pragma once

#include "story/PlainPop.h"

class GameEvent;

/// What gems buy, and a rewarded video that earns them.
class DougaPop : public PlainPop {
public:
    DougaPop();

    void setup(PopManager& opener);

private:
    void addEvent() override;
    void removeEvent() override;
    void onOk() override;
    void refresh();
    void onGem() { gem_flg_ = true; }

    bool gem_flg_ = false;
    bool idle() override;
};
