#pragma once

#include <functional>
#include <memory>

#include "shell/ClipEX.h"

class LinkedTextFieldIcon;
class MiniItemContainer;
class OBJECT_ITEM;

namespace rt {
class PointerEvent;
}

/// What the two rows of the pick lists share: the item's picture, name and category, a check mark, and a tap that
/// picks or unpicks the row. A tap is a release over the row within TAP_MS and TAP_PX of its press; anything longer
/// or farther belongs to the list's scroll.
class PickupRowMC : public ClipEX {
public:
    using Item = std::shared_ptr<OBJECT_ITEM>;
    using Callback = std::function<void(PickupRowMC&)>;

    static constexpr double TAP_MS = 200;
    static constexpr double TAP_PX = 100;
    /// The box that the pictures are fitted into.
    static constexpr double IMAGE_SIZE = 85;

    ~PickupRowMC() override;

    void setData(Item item, Callback callback);
    const Item& getData() const { return _data; }
    bool isSelect() const { return _isSelect; }
    void setSelect(bool select);

    void _touchDown(rt::PointerEvent& event);
    void _touchUp(rt::PointerEvent& event);
    void _remove() override;

protected:
    explicit PickupRowMC(std::string_view manifestName);

    /// Writes the row's amount, and whatever else a kind of row adds.
    virtual void fillAmount(const OBJECT_ITEM& item, LinkedTextFieldIcon& amount) = 0;

private:
    Item _data;
    Callback _callback;
    bool _isSelect = false;
    double dy = 0;
    double dt = 0;
    MiniItemContainer* images_;
    std::unique_ptr<LinkedTextFieldIcon> amount_;
};
