#pragma once

#include <memory>

#include "shell/SpriteEX.h"

class ItemData;
class MiniItemContainer;
class SPItemData;
class TextReplace;

namespace rt {
class MovieClip;
}

/// The storage's row for one thing the player holds besides the bag: a tool, a district pass, a chapter target
/// already found, or the coupon tickets. It only shows; the storage takes no taps on it.
class StorageSPItemMC : public SpriteEX {
public:
    /// The frame of `sp_img` that shows the coupon tickets.
    static constexpr int TICKET_FRAME = 11;
    /// The box that a chapter target's picture is fitted into.
    static constexpr double IMAGE_SIZE = 117;

    StorageSPItemMC();
    ~StorageSPItemMC() override;

    void setData(const SPItemData& item);
    void setTicket(int count);
    void setChapterTargetItem(const ItemData& tresure);
    void _remove() override;

    /// The row's special item or treasure; null for the coupon row.
    const SPItemData* spItem() const { return spItem_; }
    const ItemData* tresure() const { return tresure_; }
    /// Null after _remove.
    rt::MovieClip* clip() const { return clip_; }
    MiniItemContainer* images() const { return images_; }

private:
    void reset();
    void showStandard(const std::string& itemName, const std::string& flavor);

    rt::MovieClip* clip_;
    MiniItemContainer* images_;
    std::unique_ptr<TextReplace> stockRp_;
    const SPItemData* spItem_ = nullptr;
    const ItemData* tresure_ = nullptr;
};
