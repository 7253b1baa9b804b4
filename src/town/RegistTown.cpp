#include "town/RegistTown.h"

#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "parts/MiniItemContainer.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "shell/Registry.h"
#include "town/GomiScene.h"
#include "town/MapScene.h"
#include "town/NPC_MC.h"
#include "town/ShopScene.h"
#include "town/ShowWindow_1.h"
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
    // The parts that the scenes' and popups' layouts place by class.
    rt::AssetLibrary& assets = rt::runtime().assets();
    assets.registerClass<Clock>("Clock");
    assets.registerClass<Header>("Header");
    assets.registerClass<Footer>("Footer");
    assets.registerClass<MiniItemContainer>("MiniItemContainer");
    assets.registerClass<ShowWindow_1>("ShowWindow_1");
    assets.registerClass<NPC_MC>("NPC_MC");
}
