#pragma once

#include <array>
#include <optional>

#include "shell/SpriteEX.h"
#include "state/ItemInventory.h"
#include "state/Pro.h"

namespace rt {
class MovieClip;
}

/// A shop's display window of six slots, drawn from the shop's two slot arrays of today's stock: hidden with no
/// goods, the sold mark once sold, else the item's picture, its dirt and its price. Only a slot on sale takes a tap,
/// which it latches in touch_flg for the scene's next frame.
class ShowWindow : public SpriteEX {
public:
    using Items = std::array<ItemInventory::Item, Pro::SLOT_COUNT + 1>;
    using Statuses = std::array<int, Pro::SLOT_COUNT + 1>;

    /// The number of the picture a slot offers for sale; none when it is empty, sold, or holds nothing known.
    static std::optional<int> imageOnSale(int status, const ItemInventory::Item& item);

    /// Keeps the shop's own arrays, not copies, and redraws.
    void setStatus(Items& items, Statuses& statuses);
    /// Redraws every slot from its status.
    void update();
    void addEvent();
    void _remove() override;

    /// The slot tapped in this frame, 0 for none. The scene clears it at the end of every frame.
    int touch_flg = 0;
    /// Slot clips 1..6; 0 stays empty.
    std::array<rt::MovieClip*, Pro::SLOT_COUNT + 1> itemContainers{};

    const Items* indexList() const { return indexList_; }
    const Statuses& statusList() const { return statusList_ ? *statusList_ : noStatus_; }

protected:
    ShowWindow() = default;

private:
    void onSlot(int slot);

    Items* indexList_ = nullptr;
    Statuses* statusList_ = nullptr;
    Statuses noStatus_{};
};
