#include "media/CatalogShelf.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "platform/display/Bitmap.h"
#include "shell/Main.h"
#include "state/Utility.h"

namespace {

constexpr double REACT_BORDER = 250;
constexpr double OPEN_RATIO = 0.2;
constexpr double FLIP_TIME = 0.5;
constexpr rt::Point BOARD_POSITION{554, 326};

Picture load(const std::string& name) {
    return rt::runtime().assets().picture(name);
}

std::string coverName(int category) {
    return "Catalog_Omote_" + std::to_string(category);
}

}  // namespace

CatalogShelf::CatalogShelf(const Main& main)
    : main_(main), cover_ura_(std::make_shared<rt::Bitmap>(load("Catalog_Ura"))) {
    const Picture pageBack = load("Page_Ura");
    for (Bookflip::Page& page : page_uraBmps_) page = std::make_shared<rt::Bitmap>(pageBack);
}

Bookflip& CatalogShelf::takeBook(int category) {
    reload(category);
    // A book that was put away in mid-turn would refuse to close, or take the shared pages back when it settles.
    for (const auto& book : catalogs_) {
        if (book) book->cancelTurn();
    }
    auto& book = catalogs_[category];
    if (!book) book = buildBook(category);
    // Each book has a cover of its own, a megabyte: of those that show nowhere only this one and the one made
    // ready stay, so a stay that leafs through every category holds two rather than ten.
    for (int other = 1; other <= Pro::CATEGOLY_COUNT; ++other) {
        auto& shelved = catalogs_[other];
        if (other != category && other != preparedCategory_ && shelved && !shelved->parent()) shelved = nullptr;
    }
    book->gotoPage(0);
    book->removeFromParent();
    return *book;
}

bool CatalogShelf::prepare(int category) {
    itemsOf(category);
    if (catalogs_[category]) return false;
    if (anyShown()) return true;
    if (layouts_.empty()) {
        reload(category);
        return true;
    }
    if (coverAheadCategory_ != category) {
        coverAhead_ = load(coverName(category));
        coverAheadCategory_ = category;
        return true;
    }
    // The pages as the book's taking would fill them, which the book's size depends on.
    reload(category);
    catalogs_[category] = buildBook(category);
    preparedCategory_ = category;
    return false;
}

bool CatalogShelf::isReady(int category) const {
    itemsOf(category);
    return catalogs_[category] != nullptr;
}

bool CatalogShelf::anyShown() const {
    return std::ranges::any_of(catalogs_, [](const auto& book) { return book && book->parent(); });
}

void CatalogShelf::putAway() {
    for (auto& book : catalogs_) {
        if (book && !book->parent()) book = nullptr;
    }
    coverAhead_ = nullptr;
    coverAheadCategory_ = 0;
    preparedCategory_ = 0;
}

void CatalogShelf::reload(int category) {
    const Pro::ItemList& items = itemsOf(category);
    // Even a catalogue without treasures needs one page, to give the books their size.
    while (std::ssize(layouts_) < std::max(main_.pro->CATALOG_MAX_LEN, 1)) {
        layouts_.push_back(std::make_shared<CatalogShousaiLayout>());
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        layouts_[k]->setup(*items[k]);
        layouts_[k]->reload();
    }
}

const Pro::ItemList& CatalogShelf::itemsOf(int category) const {
    if (category < 1 || category > Pro::CATEGOLY_COUNT) {
        throw std::out_of_range("the catalogue has no category " + std::to_string(category));
    }
    return main_.pro->categolyHyoukagakuOrderList[category];
}

std::shared_ptr<Bookflip> CatalogShelf::buildBook(int category) {
    const rt::Rectangle page = layouts_.front()->boundsUnder({});
    auto book = std::make_shared<Bookflip>(page.width, page.height, Bookflip::BIND_LEFT, REACT_BORDER, OPEN_RATIO);
    book->FLIP_TIME = FLIP_TIME;
    const Picture cover = coverAheadCategory_ == category ? coverAhead_ : load(coverName(category));
    coverAhead_ = nullptr;
    coverAheadCategory_ = 0;
    book->setCover(std::make_shared<rt::Bitmap>(cover, Main::BITMAP_SMOOTHING), cover_ura_);

    const auto board = std::make_shared<rt::MovieClip>("BookUnderMC");
    board->gotoAndStop(category);
    board->setPosition(BOARD_POSITION.x, BOARD_POSITION.y);
    book->addChildAt(board, 0);
    Utility::toEnabled(*book);

    for (std::size_t k = 0; k < itemsOf(category).size(); ++k) book->pushPage(page_uraBmps_[k % 2], layouts_[k]);
    return book;
}
