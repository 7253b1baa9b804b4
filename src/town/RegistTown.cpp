#include "town/RegistTown.h"

#include "parts/OrderListMC.h"
#include "platform/Runtime.h"
#include "platform/asset/AssetLibrary.h"
#include "shell/Main.h"
#include "shell/Registry.h"
#include "shell/SceneController.h"
#include "state/DailyData.h"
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

/// A run loaded from a store starts from no district.
void forgetDistrict() {
    TownScene::LOAD_AREA = 0;
}

/// An order's row leads to its orderer's street.
void toDistrict(int area) {
    TownScene::LOAD_AREA = area;
    // The jump takes no time, so the player stands at no door afterwards: the next shop costs its usual time.
    TownScene::LAST_SHOP_POSITION = 0;
    Main::getInstance()->sceneController->toScene(sceneClass<TownScene>);
}

}  // namespace

void registTown() {
    for (const SceneClass scene : {sceneClass<TitleScene>, sceneClass<ShopScene>, sceneClass<TownScene>,
                                   sceneClass<MapScene>, sceneClass<GomiScene>}) {
        Registry::registScene(scene);
    }
    Registry::registDayEndReset(&resetAtDayEnd);
    DailyData::registReset(DailyData::resets().runLoaded, &forgetDistrict);
    OrderListMC::toDistrict = &toDistrict;
    // The parts that the scenes' and popups' layouts place by class.
    rt::AssetLibrary& assets = rt::runtime().assets();
    assets.registerClass<ShowWindow_1>("ShowWindow_1");
    assets.registerClass<NPC_MC>("NPC_MC");
}
