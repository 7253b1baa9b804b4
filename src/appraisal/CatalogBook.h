#pragma once

#include <functional>

#include "platform/Object.h"
#include "platform/tween/Tween.h"
#include "shell/GamePart.h"

namespace rt {
class DisplayObjectContainer;
class Event;
}  // namespace rt

class Bookflip;
class CatalogShousaiLayout;
class ItemData;
class PopManager;

/// A catalogue book as the screens that show it browse it: the catalogue viewer, the shop desk's catalogue tab and
/// the examination of an owned item. Each of them holds one, places it in its own container and adds its own rules.
///
/// Page 0 is the cover. The item at position k of the category's list fills pages 2k + 1 (the back of a leaf) and
/// 2k + 2 (its page), so the book stands at 0 or at an odd page, and spread b = ceil(page / 2) shows item b − 1.
/// Browsing goes round: cover, item 1, ..., the last item, cover; the back cover never shows.
///
///     book.onPageCheck = [this] { pageCheck(); };
///     book.open(catalogContainer, categoly, 530);
///     book.slideIn();
///     ...
///     if (key == ArrowHold::NEXT && !book.step(key)) ...  // refused during a turn
///     book.close(true);
class CatalogBook : public rt::Object, protected GamePart {
public:
    static constexpr double HIDDEN_X = -1200;
    static constexpr double SHOWN_X = -510;
    static constexpr double SLIDE_SECONDS = 0.8;

    enum class HintPress {
        Refused,  ///< a page turns: nothing happens and the frame stays idle
        Nothing,  ///< the item is found, or has all its hints, by now
        Opened,   ///< the hint call has been opened
    };

    /// The hints there are to buy for an item: bit 1, and bits 2 and 4 as far as it has a second and a third.
    static int requiredHintBits(const ItemData& item);
    /// The page that shows a treasure in its category's book, or the cover when the book lacks it.
    static int pageOf(int categoly, int catalogIndex);

    CatalogBook() = default;
    CatalogBook(const CatalogBook&) = delete;

    /// Runs right after a step starts (the old page still counts as shown), when a turn ends, and after a reload.
    std::function<void()> onPageCheck;

    /// Takes the category's book with every page reloaded and showing its conditions, puts it at `page` without a
    /// turn, and lays it hidden and off to the left in the container at height y. A book held from before is put
    /// away first. From now on the book listens for the hints bought for its category.
    void open(rt::DisplayObjectContainer& container, int categoly, double y, int page = 0);
    /// Shows the book and slides it in from the left.
    void slideIn();
    bool isSlidingIn() const { return slide_ && slide_->isPlaying(); }
    /// Takes the book out of its container and stops listening. Answers the page at which it stood. With `toCover`
    /// it goes back to the cover, unless a page still turns: then it finishes the turn on its own.
    int close(bool toCover = false);
    bool isOpen() const { return book_.get() != nullptr; }

    /// Null while closed.
    Bookflip* book() const { return book_.get(); }
    int categoly() const { return categoly_; }
    int currentPage() const;
    int numPage() const;
    bool isFlip() const;
    /// ceil(page / 2): 0 on the cover, else the spread of item b − 1.
    int spread() const;
    /// The item of a spread 1.., and its page; null for the cover and beyond the book.
    const ItemData* itemAt(int spread) const;
    CatalogShousaiLayout* layoutAt(int spread) const;
    const ItemData* shownItem() const { return itemAt(spread()); }
    CatalogShousaiLayout* shownLayout() const { return layoutAt(spread()); }

    /// One step back (ArrowHold::PREV) or on (ArrowHold::NEXT), going round at either end. False, with nothing
    /// done, while a page turns. An accepted step plays the page sound and runs the page check.
    bool step(int direction);

    /// Whether the hint button shows: an item is shown, its treasure is not found, and hints are left to buy.
    bool isHintOffered() const;
    /// Looks at the shown item again and, when a hint is left to buy, plays the click and opens the hint call.
    HintPress pressHint(PopManager& pm);

    /// When a hint of this book's category was bought since the last call: redraws the pages, runs the page check
    /// and answers true.
    bool reloadIfChanged();

private:
    void onMoveComplete();
    void onHintBought(rt::Event& event);
    void pageCheck() const;

    rt::Weak<Bookflip> book_;
    rt::Weak<rt::DisplayObjectContainer> container_;
    int categoly_ = 0;
    rt::TweenPtr slide_;
    bool reloadFlg_ = false;
};
