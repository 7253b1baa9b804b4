/*
 * Shows one of three kinds of content in the same row clip: a special item, the ticket count or a
 * chapter target. Each setter first calls reset, which hides the optional parts and clears both
 * pointers, and then turns on just what its kind needs, so the kinds can follow one another in any
 * order. The first two pick a frame of `sp_img`; a chapter target hides it and fills the picture
 * container instead.
 */
#include "parts/StorageSPItemMC.h"

#include "media/TextReplace.h"
#include "parts/MiniItemContainer.h"
#include "platform/display/MovieClip.h"
#include "state/ItemData.h"
#include "state/SPItemData.h"

namespace {

/// A treasure stands where the special items' pictures are.
constexpr rt::Point IMAGE_FOOT{76, 122};

}  // namespace

StorageSPItemMC::StorageSPItemMC()
    : clip_(&addNew<rt::MovieClip>("StorageSPItemMC")), images_(&clip_->addNew<MiniItemContainer>()) {
    images_->name = "images";
    images_->setPosition(IMAGE_FOOT.x, IMAGE_FOOT.y);
    clip_->setChildIndex(*images_, 1);
    mouseChildren = false;
    reset();
}

StorageSPItemMC::~StorageSPItemMC() = default;

void StorageSPItemMC::reset() {
    if (!clip_) return;
    clip_->child("standard").setVisible(false);
    clip_->child("tickets").setVisible(false);
    clip_->child("sp_img").setVisible(true);
    images_->setVisible(false);
    spItem_ = nullptr;
    tresure_ = nullptr;
}

void StorageSPItemMC::showStandard(const std::string& itemName, const std::string& flavor) {
    auto& standard = clip_->child("standard");
    standard.child<rt::TextField>("name_txt").setText(itemName);
    standard.child<rt::TextField>("flavor_txt").setText(flavor);
    standard.setVisible(true);
}

void StorageSPItemMC::setData(const SPItemData& item) {
    if (!clip_) return;
    reset();
    // Only the address is kept, so the item must outlive its stay in the row; the same holds for a
    // chapter target.
    spItem_ = &item;
    clip_->child("sp_img").gotoAndStop(item.index);
    showStandard(item.name, item.flavor);
}

void StorageSPItemMC::setTicket(int count) {
    if (!clip_) return;
    reset();
    clip_->child("sp_img").gotoAndStop(TICKET_FRAME);
    auto& tickets = clip_->child("tickets");
    // Made for the first count and reused for later ones; a count of 5 passes it 5 for `NN`.
    if (!stockRp_) stockRp_ = std::make_unique<TextReplace>(tickets.child<rt::TextField>("stock_txt"));
    stockRp_->replace({{"NN", count}});
    tickets.setVisible(true);
}

void StorageSPItemMC::setChapterTargetItem(const ItemData& tresure) {
    if (!clip_) return;
    reset();
    tresure_ = &tresure;
    clip_->child("sp_img").setVisible(false);
    images_->setVisible(true);
    images_->setImageByNo(tresure.imageNo);
    images_->setScale(IMAGE_SIZE);
    showStandard(tresure.trueName, tresure.flavor);
}

void StorageSPItemMC::_remove() {
    if (images_) images_->_remove();
    images_ = nullptr;
    if (stockRp_) stockRp_->_remove();
    stockRp_.reset();
    // From here on the setters return at once, as they test this pointer first.
    clip_ = nullptr;
    spItem_ = nullptr;
    tresure_ = nullptr;
    SpriteEX::_remove();
}
