#pragma once

#include "shell/standin/StandInPop.h"

/// The catalogue book of one category. A stand-in so far.
class CatalogViewer : public StandInPop {
public:
    CatalogViewer() : StandInPop("CatalogViewer", "カタログ") {}

    void setup(PopManager& opener, int /*categoly*/) { pm = &opener; }
};
