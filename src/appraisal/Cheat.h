#pragma once

#include "shell/standin/StandInPop.h"
#include "state/ItemData.h"

class CatalogShousaiLayout;

/// The paid hint for one treasure. A stand-in so far.
class Cheat : public StandInPop {
public:
    Cheat() : StandInPop("Cheat", "ヒント") {}

    void setup(PopManager& opener, const ItemData& item, CatalogShousaiLayout& /*page*/) {
        pm = &opener;
        setMessage(item.trueName);
    }

    rt::MovieClip& bg = child("bg");
};
