#include "media/MediaAssets.h"

#include "media/BitmapContainer.h"
#include "media/CatalogShousaiLayout.h"
#include "media/NPCTextLayer.h"
#include "media/PLAYERTextLayer.h"
#include "media/art/Painters.h"
#include "platform/asset/AssetLibrary.h"

void registerMediaAssets(rt::AssetLibrary& assets) {
    assets.registerClass<BitmapContainer>("BitmapContainer");
    assets.registerClass<CatalogShousaiLayout>("CatalogShousaiLayout");
    assets.registerClass<NPCTextLayer>("NPCTextLayer");
    assets.registerClass<PLAYERTextLayer>("PLAYERTextLayer");

    for (const auto painter : {art::paintItem, art::paintPerson, art::paintBook, art::paintProp}) {
        assets.addPictureSource(painter);
    }
}
