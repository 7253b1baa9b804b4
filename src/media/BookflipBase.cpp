#include "media/BookflipBase.h"

#include <stdexcept>

namespace {

/// The binding lies just inside the page, so that a crease through it still crosses two edges.
constexpr double BINDING_INSET = 0.1;

}  // namespace

BookflipBase::BookflipBase(int width, int height, Side bound, int border, double openAt)
    : Folvane(width, height, border, openAt), side(bound) {
    const double spine = bound == SIDE_RIGHT ? BINDING_INSET : width - BINDING_INSET;
    Folvane::setConstrain({{spine, BINDING_INSET}, {spine, height - BINDING_INSET}});
}

void BookflipBase::setConstrain(std::vector<rt::Point>) {
    throw std::logic_error("このクラスの拘束ポイントは固定で、変更できません");
}

void BookflipBase::resetMidProcess() {
    if (side == SIDE_LEFT) return Folvane::resetMidProcess();
    setOrigin(pageWidth, pageHeight, pageWidth - reactBorder, pageHeight - reactBorder);
    flip(pickPointX(), pickPointY());
}
