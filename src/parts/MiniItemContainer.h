#pragma once

#include "shell/SpriteEX.h"

class BitmapContainer;
class ObjectData;

/// The small picture of an item with its dirt on top. The origin is the picture's bottom centre, so hosts stand it
/// on a line. Rows and popups place it as `"clip": "MiniItemContainer"`.
class MiniItemContainer : public SpriteEX {
public:
    /// The box that the lists fit their pictures into.
    static constexpr double DEFAULT_SIZE = 110;

    MiniItemContainer();

    void setImage(const ObjectData& object);
    void setImageByNo(int imageNo);
    /// Shrinks the picture so that its longer side is `size`; a picture that fits already keeps its own size.
    void setScale(double size = DEFAULT_SIZE);
    void _remove() override;

    /// Null after _remove.
    BitmapContainer* itemContainer() const { return itemContainer_; }
    BitmapContainer* yogoreContainer() const { return yogoreContainer_; }

private:
    BitmapContainer* itemContainer_;
    BitmapContainer* yogoreContainer_;
};
