#include "town/RegistTown.h"

#include "shell/Registry.h"
#include "town/GomiScene.h"
#include "town/MapScene.h"
#include "town/ShopScene.h"
#include "town/TitleScene.h"
#include "town/TownScene.h"

namespace {

/// A new day starts on the map, from no district and no shop.
void resetAtDayEnd() {
    TownScene::LOAD_AREA = 0;
    ShopScene::SHOP_INDEX_NO = 0;
}

}  // namespace

void registTown() {
    for (const SceneClass scene : {sceneClass<TitleScene>, sceneClass<ShopScene>, sceneClass<TownScene>,
                                   sceneClass<MapScene>, sceneClass<GomiScene>}) {
        Registry::registScene(scene);
    }
    Registry::registDayEndReset(&resetAtDayEnd);
}
