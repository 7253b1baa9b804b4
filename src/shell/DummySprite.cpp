/*
 * Lends a sprite an invisible rectangle as its hit area and takes it back.
 */
#include "shell/DummySprite.h"

void DummySprite::_start(rt::Sprite& user, const rt::Rectangle& area, int childIndex) {
    setVisible(false);
    user.addChildAt(rt::shared(*this), childIndex);
    graphics.clear();
    graphics.beginFill(0xDD11BB);
    graphics.drawRect(area.x, area.y, area.width, area.height);
    user.hitArea = this;
    user_ = &user;
}

void DummySprite::_remove() {
    removeFromParent();
    graphics.clear();
    // A hit area that the user has received since then stays.
    if (user_ && user_->hitArea.get() == this) user_->hitArea = nullptr;
    user_ = nullptr;
}
