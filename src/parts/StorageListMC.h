#pragma once

#include <memory>

#include "shell/SpriteEX.h"

class LinkedTextFieldIcon;
class MiniItemContainer;
class OBJECT_ITEM;

namespace rt {
class MovieClip;
}

/// The storage's row for one item in the bag: its picture, name, verdict, the price paid and what it sells for. The
/// whole row is one tap target; the host registers it.
class StorageListMC : public SpriteEX {
public:
    /// The box that the bag's pictures are fitted into.
    static constexpr double IMAGE_SIZE = 113;
    /// An appraised item's sale value.
    static constexpr const char* SELL_COLOR = "#A88527";

    StorageListMC();
    ~StorageListMC() override;

    void setData(std::shared_ptr<OBJECT_ITEM> item);
    const std::shared_ptr<OBJECT_ITEM>& getData() const { return data_; }
    void _remove() override;

    /// Null after _remove.
    rt::MovieClip* clip() const { return clip_; }
    MiniItemContainer* images() const { return images_; }

private:
    rt::MovieClip* clip_;
    MiniItemContainer* images_;
    std::unique_ptr<LinkedTextFieldIcon> costText_;
    std::unique_ptr<LinkedTextFieldIcon> sellText_;
    std::shared_ptr<OBJECT_ITEM> data_;
};
