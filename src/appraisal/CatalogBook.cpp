/*
 * Lets a screen browse the shared flip book of one category. open borrows the book from
 * bitmapDataMaster, puts it in the caller's container and registers two listeners; close undoes
 * this. In between, the current page is turned into a spread, and the spread into an item and a
 * layout by its position in the category's order list. Book and container are held weakly, so the
 * methods test book_ before they use it. A bought hint just sets reloadFlg_: the owner has to poll
 * reloadIfChanged for the redraw.
 */
#include "appraisal/CatalogBook.h"

#include <cmath>

#include "appraisal/ArrowHold.h"
#include "media/BitmapDataMaster.h"
#include "media/Bookflip.h"
#include "media/CatalogShousaiLayout.h"
#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/PopManager.h"
#include "state/StatusManager.h"

namespace {

const Pro::ItemList& itemsOf(const Main& main, int categoly) {
    return main.pro->categolyHyoukagakuOrderList.at(categoly);
}

}  // namespace

int CatalogBook::requiredHintBits(const ItemData& item) {
    // The first bit is set whatever hint_num is. With hint_num 2 the result is 1 | 2 = 3.
    int bits = Pro::BIT_MASK[1];
    if (item.hint_num >= 2) bits |= Pro::BIT_MASK[2];
    if (item.hint_num >= 3) bits |= Pro::BIT_MASK[3];
    return bits;
}

int CatalogBook::pageOf(int categoly, int catalogIndex) {
    const Pro::ItemList& items = itemsOf(*Main::getInstance(), categoly);
    for (std::size_t k = 0; k < items.size(); ++k) {
        // A match at k = 3 gives page 7, and spread() turns that back into (7 + 1) / 2 = 4, for
        // which itemAt reads items[3].
        if (items[k]->index == catalogIndex) return 2 * static_cast<int>(k) + 1;
    }
    return 0;
}

void CatalogBook::open(rt::DisplayObjectContainer& container, int categoly, double y, int page) {
    // The listeners have to come off the old book while book_ still points to it.
    if (book_) close();
    categoly_ = categoly;
    reloadFlg_ = false;
    Bookflip& book = main->bitmapDataMaster->getCatalog(categoly);
    book_ = &book;
    book.gotoPage(page);
    book.addEventListener(BookflipEvent::MOVE_COMPLETE, {this, &CatalogBook::onMoveComplete});
    manager->addEventListener(GameEvent::UPDATE_HINT_FLGS, {this, &CatalogBook::onHintBought});
    main->bitmapDataMaster->catalogAllViewJoken();
    book.setPosition(HIDDEN_X, y);
    book.setVisible(false);
    container.addChild(book);
    container_ = &container;
}

void CatalogBook::slideIn() {
    if (!book_) return;
    // Two slides at once would both drive the book's x.
    if (slide_) slide_->stop();
    slide_ = rt::tween::to(*book_.get(), {.x = SHOWN_X, .visible = true}, SLIDE_SECONDS, rt::ease::backOut);
    slide_->play();
}

int CatalogBook::close(bool toCover) {
    if (!book_) return 0;
    if (slide_) slide_->stop();
    slide_ = nullptr;
    Bookflip& book = *book_.get();
    // Read before the book may be sent to its cover, so that the caller learns where the player
    // stood.
    const int page = book.currentPage();
    book.removeEventListener(BookflipEvent::MOVE_COMPLETE, {this, &CatalogBook::onMoveComplete});
    if (manager) manager->removeEventListener(GameEvent::UPDATE_HINT_FLGS, {this, &CatalogBook::onHintBought});
    // The books are shared: one that another screen has taken since is that screen's to put away.
    if (book.parent() == container_.get()) {
        book.removeFromParent();
        if (toCover) book.gotoPage(0);
    }
    book_ = nullptr;
    container_ = nullptr;
    reloadFlg_ = false;
    return page;
}

int CatalogBook::currentPage() const {
    return book_ ? book_->currentPage() : 0;
}

int CatalogBook::numPage() const {
    return book_ ? book_->numPage() : 0;
}

bool CatalogBook::isFlip() const {
    return book_ && book_->isFlip();
}

int CatalogBook::spread() const {
    return (currentPage() + 1) / 2;
}

const ItemData* CatalogBook::itemAt(int spread) const {
    // A book of 3 items has 8 pages, so spreads 1 to 3 pass and 4, the back cover, is refused. The
    // list's length is tested separately below.
    if (!book_ || spread < 1 || spread >= numPage() / 2) return nullptr;
    const Pro::ItemList& items = itemsOf(*main, categoly_);
    return spread <= std::ssize(items) ? items[spread - 1] : nullptr;
}

CatalogShousaiLayout* CatalogBook::layoutAt(int spread) const {
    if (!itemAt(spread)) return nullptr;
    const auto& layouts = main->bitmapDataMaster->getCatalogLayouts();
    return spread <= std::ssize(layouts) ? layouts[spread - 1].get() : nullptr;
}

bool CatalogBook::step(int direction) {
    if (!book_ || book_->isFlip()) return false;
    const int page = book_->currentPage();
    // The odd page of the last item: 8 pages give 5. Going on, the pages run 0, 1, 3, 5, 0, and
    // PREV takes them in reverse.
    const int last = book_->numPage() - 3;
    int target = 0;
    if (direction == ArrowHold::PREV) {
        target = page == 0 ? last : page == 1 ? 0 : page - 2;
    } else {
        target = page < last ? (page == 0 ? 1 : page + 2) : 0;
    }
    // A book without items has nowhere to go.
    if (!book_->gotoPageTweener(target)) return false;
    SoundMaster::playSE(SoundMaster::SE_MEKURU);
    pageCheck();
    return true;
}

bool CatalogBook::isHintOffered() const {
    const ItemData* item = shownItem();
    // The stored bits must equal the whole mask for the offer to end: an item with two hints needs
    // 3, so a stored 1 still offers.
    return item && manager->archives->getFoundTresureFlg(item->index) < 1 &&
           manager->archives->getCatalogJoukenStatus(item->index) != requiredHintBits(*item);
}

CatalogBook::HintPress CatalogBook::pressHint(PopManager& pm) {
    if (isFlip()) return HintPress::Refused;
    // Offered or not when the button was drawn, only what holds now counts.
    if (!isHintOffered()) return HintPress::Nothing;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    pm.callCheatPop(*shownItem(), *shownLayout());
    return HintPress::Opened;
}

bool CatalogBook::reloadIfChanged() {
    // The flag is cleared before the book is tested, so a request that finds the book closed is
    // dropped.
    if (!std::exchange(reloadFlg_, false) || !book_) return false;
    main->bitmapDataMaster->catalogReload(categoly_);
    pageCheck();
    return true;
}

void CatalogBook::onMoveComplete() {
    pageCheck();
}

void CatalogBook::onHintBought(rt::Event& event) {
    const auto* hint = dynamic_cast<GameEvent*>(&event);
    // The event's id is compared with the category, not with an item. Redrawing waits for the
    // owner's poll instead of running inside the event.
    if (hint && hint->id == categoly_) reloadFlg_ = true;
}

void CatalogBook::pageCheck() const {
    if (onPageCheck) onPageCheck();
}
