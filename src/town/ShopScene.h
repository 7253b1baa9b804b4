#pragma once

#include "shell/standin/StandInScene.h"

/// A shop's interior. A stand-in so far.
class ShopScene : public StandInScene {
public:
    static constexpr const char* NAME = "ShopScene";

    ShopScene() : StandInScene(sceneClass<ShopScene>, "お店") {}

    /// The shop within its district, 1..3; 0 for none.
    static inline int SHOP_INDEX_NO = 0;
    /// Whether entering costs time: not when the player steps back in from the shop's own door.
    static inline bool isTimeAdvance = true;
};
