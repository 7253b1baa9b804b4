/*
 * Shows a book of any length by handing its page objects round between two leaves. update lays out
 * the resting spread from activePage_. A turn runs through bufferUpdate, which puts the target on
 * and under the moving leaf, then cornerPath, then finishTurn, which changes activePage_ and lays
 * the book out again. While turn_ is set, page changes and new pages are refused.
 */
#include "media/Bookflip.h"

namespace {

void layBeneath(rt::Sprite& holder, const Bookflip::Page& page) {
    holder.removeChildren();
    if (page) holder.addChild(page);
}

void setBack(IFolvaneBase& leaf, const Bookflip::Page& page) {
    leaf.removeBSP();
    if (page) leaf.addBSP(page);
}

void setFaces(BookflipBase& leaf, const Bookflip::Page& front, const Bookflip::Page& back) {
    // A leaf without a front page, such as the previous leaf of a closed book, is hidden.
    leaf.setVisible(front != nullptr);
    leaf.removeFSP();
    if (front) leaf.addFSP(front);
    setBack(leaf, back);
}

}  // namespace

Bookflip::Bookflip(double pageWidth, double pageHeight, Bind bind, double reactBorder, double openRatio)
    : pageWidth_(pageWidth),
      pages_{std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()},
      containerPrev_(addNew<rt::Sprite>()),
      containerNext_(addNew<rt::Sprite>()),
      containerDeAc_(addNew<rt::Sprite>()),
      containerActv_(addNew<rt::Sprite>()) {
    const auto makeLeaf = [&](bool onTheRight, rt::Sprite& beneath) {
        auto leaf = std::make_shared<BookflipBase>(static_cast<int>(pageWidth), static_cast<int>(pageHeight),
                                                   onTheRight ? BookflipBase::SIDE_RIGHT : BookflipBase::SIDE_LEFT,
                                                   static_cast<int>(reactBorder), openRatio);
        leaf->setX(onTheRight ? pageWidth : 0);
        beneath.setX(leaf->x());
        return leaf;
    };
    // BIND_RIGHT puts the previous leaf on the right and the next on the left; BIND_LEFT swaps
    // them.
    pagePrev_ = makeLeaf(bind == BIND_RIGHT, containerPrev_);
    pageNext_ = makeLeaf(bind == BIND_LEFT, containerNext_);
    update();
}

void Bookflip::setCover(Page front, Page back) {
    if (turn_) return;
    pages_.front() = std::move(front);
    pages_.back() = std::move(back);
    update();
}

void Bookflip::pushPage(Page left, Page right) {
    if (turn_) return;
    // Goes in before the back cover, which so stays last: covers 0 and 1 plus one spread give
    // pages 0 to 3, with the back cover at 3.
    pages_.insert(pages_.end() - 1, {std::move(left), std::move(right)});
    update();
}

bool Bookflip::gotoPage(int page) {
    const auto target = targetOf(page);
    if (!target) return false;
    activePage_ = *target;
    update();
    return true;
}

bool Bookflip::gotoPageTweener(int page) {
    const auto target = targetOf(page);
    if (!target) return false;
    bufferUpdate(*target);

    const bool forward = *target > activePage_;
    BookflipBase& moving = forward ? *pageNext_ : *pagePrev_;
    raise(moving, forward ? *pagePrev_ : *pageNext_);
    // Set after bufferUpdate, which resets both leaves.
    pagePrev_->setAllowFlip(false);
    pageNext_->setAllowFlip(false);

    const auto turn =
        rt::tween::serial({cornerPath(moving), rt::tween::call(*this, [this, target] { finishTurn(*target); })});
    turn_ = turn;
    turn->play(engine_);
    return true;
}

void Bookflip::cancelTurn() {
    if (!turn_) return;
    turn_->stop();
    turn_.reset();
    // activePage_ still names the starting page, so this also clears away what bufferUpdate laid
    // out.
    update();
}

std::optional<int> Bookflip::targetOf(int page) const {
    if (page < 0 || turn_) return std::nullopt;
    // Page 4 becomes 3, the left page of its spread. The test above also stops gotoPrevPage at the
    // front cover, where it asks for -2.
    if (page > 0 && page % 2 == 0) --page;
    if (page == activePage_ || page >= numPage()) return std::nullopt;
    return page;
}

/// Lays the book out at rest.
void Bookflip::update() {
    // The front cover is the right-hand page of a spread that has no left one.
    const int left = activePage_ == 0 ? -1 : activePage_;
    raise(*pageNext_, *pagePrev_);
    // At page 3 the previous leaf carries 3 with 2 behind it, the next leaf 4 with 5 behind it,
    // and 1 and 6 lie beneath. At the front cover left is -1, so the next leaf carries 0 and 1,
    // with 2 beneath.
    setFaces(*pagePrev_, pageAt(left), pageAt(left - 1));
    setFaces(*pageNext_, pageAt(left + 1), pageAt(left + 2));
    layBeneath(containerPrev_, pageAt(left - 2));
    layBeneath(containerNext_, pageAt(left + 3));
    reset();
}

/// Puts the target spread on the back of the leaf that will turn, and beneath it.
void Bookflip::bufferUpdate(int jumpPage) {
    const int left = jumpPage == 0 ? -1 : jumpPage;
    // From page 1 to 7, page 7 goes on the back of the next leaf and 8 beneath it, skipping those
    // between. From 7 to 1, page 1 goes beneath the previous leaf and 2 on its back.
    if (jumpPage > activePage_) {
        setBack(*pageNext_, pageAt(left));
        layBeneath(containerNext_, pageAt(left + 1));
    } else {
        layBeneath(containerPrev_, pageAt(left));
        setBack(*pagePrev_, pageAt(left + 1));
    }
    reset();
}

void Bookflip::reset() {
    pagePrev_->reset();
    pageNext_->reset();
    // In a book of six pages this locks the next leaf from page 3 on.
    if (activePage_ >= numPage() - 3) pageNext_->setAllowFlip(false);
}

void Bookflip::raise(BookflipBase& upper, BookflipBase& lower) {
    containerDeAc_.addChild(lower);
    containerActv_.addChild(upper);
}

/// Carries the leaf's outer bottom corner over the spine, on the same curve in either direction.
rt::TweenPtr Bookflip::cornerPath(BookflipBase& leaf) {
    const bool fromTheRight = leaf.side == BookflipBase::SIDE_RIGHT;
    const rt::Point from{leaf.pickPointX(), leaf.pickPointY()};
    const rt::Point control{fromTheRight ? -leaf.pickOrderPointX() : leaf.pickOrderPointX(), leaf.pickOrderPointY()};
    // With a page width of 300, a pick point at x = 300 on a right leaf ends at -300, and one at 0
    // on a left leaf ends at 600.
    const rt::Point to{fromTheRight ? -from.x : 2 * pageWidth_ - from.x, from.y};
    return rt::tween::progress(leaf, FLIP_TIME / 2, rt::ease::cubicOut, [&leaf, from, control, to](double u) {
        const rt::Point corner = rt::tween::quadratic(from, control, to, u);
        leaf.flip(corner.x, corner.y);
    });
}

void Bookflip::finishTurn(int jumpPage) {
    // Cleared before the event goes out, so a listener can start the next turn at once.
    turn_.reset();
    activePage_ = jumpPage;
    update();
    dispatchEvent(BookflipEvent(BookflipEvent::MOVE_COMPLETE));
}
