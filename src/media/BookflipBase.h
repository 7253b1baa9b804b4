#pragma once

#include "media/Folvane.h"

/// A leaf that is bound to the spine of a book and picked at its outer bottom corner.
class BookflipBase : public Folvane {
public:
    /// The half of the spread on which the leaf lies.
    enum Side { SIDE_RIGHT = 0, SIDE_LEFT = 1 };

    BookflipBase(int width, int height, Side bound, int border = 16, double openAt = 0.5);

    /// Throws std::logic_error: the binding is fixed.
    void setConstrain(std::vector<rt::Point> points) override;

    const Side side;

protected:
    void resetMidProcess() override;
};
