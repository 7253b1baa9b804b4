#pragma once

#include "shell/standin/StandInPop.h"
#include "state/ItemData.h"

/// Announces that the chapter's target was found. A stand-in so far.
class NoticeFindTarget : public StandInPop {
public:
    NoticeFindTarget() : StandInPop("NoticeFindTarget", "依頼品発見") {}

    void setup(const ItemData& item) { setMessage(item.trueName); }
};
