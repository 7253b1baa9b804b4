/*
 * Draws the slots from two arrays that the shop owns and latches a tapped slot's number for the
 * scene to read. setStatus() stores pointers to the arrays, so they must outlive the window or its
 * _remove(), and a later change in them shows only after another update(). The same status decides
 * both what a slot displays and whether its tap counts.
 */
#include "town/ShowWindow.h"

#include "media/BitmapContainer.h"
#include "media/BitmapDataMaster.h"
#include "platform/display/MovieClip.h"
#include "platform/text/TextField.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "state/DailyData.h"
#include "state/MyUtil.h"

namespace {

/// A clean side comes back from the cache as a single clear pixel.
bool hasDirt(const Picture& dirt) {
    return dirt && (dirt->width() > 1 || dirt->height() > 1);
}

}  // namespace

std::optional<int> ShowWindow::imageOnSale(int status, const ItemInventory::Item& item) {
    // The item is tested before objectData() is read, so a null item or one without object data
    // gives no picture.
    if (status < DailyData::SLOT_ON_SALE || !item || !item->objectData()) return std::nullopt;
    return item->objectData()->imageNo;
}

void ShowWindow::setStatus(Items& items, Statuses& statuses) {
    indexList_ = &items;
    statusList_ = &statuses;
    update();
}

void ShowWindow::update() {
    if (!main) return;
    BitmapDataMaster& pictures = *main->bitmapDataMaster;
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
        rt::MovieClip* clip = itemContainers[slot];
        if (!clip) continue;
        const int status = statusList()[slot];
        const ItemInventory::Item item = indexList_ ? (*indexList_)[slot] : nullptr;
        auto& picture = clip->child<BitmapContainer>("container");
        auto& dirt = clip->child<BitmapContainer>("yogoreContainer");
        auto& price = clip->child("price");
        auto& sold = clip->child("sold_mc");
        clip->setVisible(status != DailyData::SLOT_EMPTY);
        const std::optional<int> imageNo = imageOnSale(status, item);
        const bool onSale = imageNo.has_value();
        clip->mouseEnabled = onSale;
        sold.setVisible(status == DailyData::SLOT_SOLD);
        price.setVisible(onSale);
        picture.setVisible(onSale);
        dirt.setVisible(false);
        if (!onSale) continue;
        picture.setBitmapData(pictures.getItemImage(*imageNo));
        // Aligned after the new picture is set, since the container is reused and pictures may
        // differ in size.
        picture.alignCenterXBottomY();
        const Picture dirtPicture = pictures.getYogoreImageOmoteBlur(*imageNo);
        // A clean item passes null, so that the dirt of the slot's previous item does not stay in
        // the reused container.
        dirt.setBitmapData(hasDirt(dirtPicture) ? dirtPicture : nullptr);
        dirt.alignCenterXBottomY();
        dirt.setVisible(hasDirt(dirtPicture));
        price.child<rt::TextField>("cost_txt").setText(MyUtil::numberFormat(item->price()));
    }
}

void ShowWindow::addEvent() {
    MyClickManager& clicks = *main->myClickManager;
    for (int slot = 1; slot <= Pro::SLOT_COUNT; ++slot) {
        rt::MovieClip* clip = itemContainers[slot];
        if (!clip) continue;
        // One tap target a slot: its parts take none of their own.
        clip->mouseChildren = false;
        // The slot is captured by value because the tap comes long after the loop has ended.
        clicks.addEventListener(*clip, {this, [this, slot] { onSlot(slot); }});
        clicks.setKey(*clip, slot);
    }
}

void ShowWindow::onSlot(int slot) {
    // The status is read at the moment of the tap, so a slot sold since the last drawing is
    // refused. Of several taps before the scene clears the number, the last one wins.
    if (statusList()[slot] >= DailyData::SLOT_ON_SALE) touch_flg = slot;
}

void ShowWindow::_remove() {
    for (rt::MovieClip* clip : itemContainers) {
        if (!clip) continue;
        clip->child<BitmapContainer>("container").destroy();
        clip->child<BitmapContainer>("yogoreContainer").destroy();
    }
    // With the clips gone a later update() passes over every slot, and statusList() falls back to
    // the window's own array instead of the shop's.
    itemContainers = {};
    indexList_ = nullptr;
    statusList_ = nullptr;
    SpriteEX::_remove();
}
