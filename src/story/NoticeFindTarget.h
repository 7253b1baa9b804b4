#pragma once

#include "state/ItemData.h"
#include "story/PlainPop.h"

/// Announces that the chapter's target was found.
class NoticeFindTarget : public PlainPop {
public:
    NoticeFindTarget() : PlainPop("NoticeFindTarget", "依頼品発見") {}

    void setup(const ItemData& item) { setMessage(item.trueName + "\nを見つけた！"); }
};
