#pragma once

#include "platform/display/Sprite.h"

/// An invisible rectangle that becomes its user's hit area: a popup's touch blocker, a list's drag area.
class DummySprite : public rt::Sprite {
public:
    void _start(rt::Sprite& user, const rt::Rectangle& area = {-100, -150, 840, 1420}, int childIndex = 0);
    void _remove();

private:
    rt::Weak<rt::Sprite> user_;
};
