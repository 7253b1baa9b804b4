#pragma once

#include <memory>
#include <vector>

#include "media/BookflipBase.h"
#include "media/BookflipEvent.h"
#include "platform/tween/TweenEngine.h"

/// A book shown as a two-page spread, with the origin at the top-left corner of the left page.
///
/// Page 0 is the front cover and the last page the back cover; an odd page p stands for the spread (p, p + 1).
/// However many pages it has, the book shows them on just two leaves and the two places beneath those. One display
/// object may serve as several pages, and in several books, as long as they never show at the same time.
class Bookflip : public rt::Sprite {
public:
    using Page = std::shared_ptr<rt::DisplayObject>;

    /// In a book bound on the left, the next page turns from right to left.
    enum Bind { BIND_RIGHT = 0, BIND_LEFT = 1 };

    /// The book starts closed, with two blank covers. A turning corner rises by half of `reactBorder`.
    Bookflip(double pageWidth, double pageHeight, Bind bind = BIND_RIGHT, double reactBorder = 16,
             double openRatio = 0.5);

    /// Twice the seconds that a turn takes.
    double FLIP_TIME = 1;

    /// Both are ignored during a turn.
    void setCover(Page front, Page back);
    void pushPage(Page left, Page right);

    /// Shows a page at once; an even number above 0 means its spread. False, and nothing happens, for the present
    /// page, for one that the book lacks, and during a turn.
    bool gotoPage(int page);
    /// The same with a single turn, however far it leads, which ends with BookflipEvent::MOVE_COMPLETE.
    bool gotoPageTweener(int page);
    void gotoNextPage() { gotoPageTweener(activePage_ == 0 ? 1 : activePage_ + 2); }
    void gotoPrevPage() { gotoPageTweener(activePage_ == 1 ? 0 : activePage_ - 2); }
    /// Calls off a running turn without an event: the book lies at the page from which it started.
    void cancelTurn();

    /// 0 or odd. It changes when a turn ends.
    int currentPage() const { return activePage_; }
    int numPage() const { return static_cast<int>(pages_.size()); }
    bool isFlip() const { return turn_ || pagePrev_->isFlip() || pageNext_->isFlip(); }

    const BookflipBase& pagePrev() const { return *pagePrev_; }
    const BookflipBase& pageNext() const { return *pageNext_; }

private:
    std::optional<int> targetOf(int page) const;
    /// Null beyond the covers.
    Page pageAt(int index) const { return index >= 0 && index < numPage() ? pages_[index] : nullptr; }
    void update();
    void bufferUpdate(int jumpPage);
    void reset();
    void raise(BookflipBase& upper, BookflipBase& lower);
    rt::TweenPtr cornerPath(BookflipBase& leaf);
    void finishTurn(int jumpPage);

    const double pageWidth_;
    std::vector<Page> pages_;
    int activePage_ = 0;

    // From the bottom up.
    rt::Sprite& containerPrev_;
    rt::Sprite& containerNext_;
    rt::Sprite& containerDeAc_;
    rt::Sprite& containerActv_;
    std::shared_ptr<BookflipBase> pagePrev_;
    std::shared_ptr<BookflipBase> pageNext_;

    /// A scene's deletion stops every tween of the runtime's engine, which would leave the book turning for ever.
    rt::TweenEngine engine_;
    rt::TweenPtr turn_;  ///< null at rest
};
