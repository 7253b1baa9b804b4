#pragma once

#include "story/PlainPop.h"

/// The bad end of a chapter whose days ran out, then the retry menu, which leaves the scene.
class BadEndPlayer : public PlainPop {
public:
    BadEndPlayer() : PlainPop("BadEndPlayer", "期限切れ") {}

    void setup(int chapter);

private:
    void onOk() override;
    void onNg() override;

    bool menu_ = false;
};
