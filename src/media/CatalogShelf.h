#pragma once

#include <array>
#include <memory>
#include <vector>

#include "media/Bookflip.h"
#include "media/CatalogShousaiLayout.h"
#include "media/Pictures.h"
#include "state/Pro.h"

/// The catalogue books of BitmapDataMaster, and the one set of pages that serves them all.
class CatalogShelf {
public:
    explicit CatalogShelf(const Main& main);

    /// The category's book, reloaded, closed and without a parent. The other books that show nowhere go, but for
    /// the one last made ready.
    Bookflip& takeBook(int category);
    void reload(int category);
    /// Gets the category's book ready ahead of its taking, a step a call: the pages, the cover's picture, then the
    /// book. Waits while any book shows, as the books share their pages. False once the book stands built.
    bool prepare(int category);
    /// Whether the category's book stands built, so that its taking builds nothing.
    bool isReady(int category) const;
    /// Whether any book shows, while which prepare waits.
    bool anyShown() const;
    /// Lets go of the books that show nowhere: each is built again when it is next taken.
    void putAway();
    /// Empty until a category is first asked for.
    const std::vector<std::shared_ptr<CatalogShousaiLayout>>& layouts() const { return layouts_; }

private:
    const Pro::ItemList& itemsOf(int category) const;
    std::shared_ptr<Bookflip> buildBook(int category);

    const Main& main_;
    std::vector<std::shared_ptr<CatalogShousaiLayout>> layouts_;
    Bookflip::Page cover_ura_;
    /// Neighbouring spreads show at the same time during a turn, so they take their left pages from these in turn.
    std::array<Bookflip::Page, 2> page_uraBmps_;
    std::array<std::shared_ptr<Bookflip>, Pro::CATEGOLY_COUNT + 1> catalogs_;
    /// The cover painted ahead of its book, and the category it is of.
    Picture coverAhead_;
    int coverAheadCategory_ = 0;
    /// The category of the book last made ready ahead, which a taking of another leaves on the shelf.
    int preparedCategory_ = 0;
};
