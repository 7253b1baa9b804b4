/*
 * Connects the asset library to the game's presentation: classes become available to clips by
 * name, sound cues from clip frames are forwarded to SoundDG, and the painters are added as
 * picture sources.
 */
#include "media/MediaAssets.h"

#include "media/BitmapContainer.h"
#include "media/CatalogShousaiLayout.h"
#include "media/NPCTextLayer.h"
#include "media/PLAYERTextLayer.h"
#include "media/SoundDG.h"
#include "media/art/Painters.h"
#include "platform/asset/AssetLibrary.h"
#include "shell/Main.h"

void registerMediaAssets(rt::AssetLibrary& assets) {
    assets.registerClass<BitmapContainer>("BitmapContainer");
    assets.registerClass<CatalogShousaiLayout>("CatalogShousaiLayout");
    assets.registerClass<NPCTextLayer>("NPCTextLayer");
    assets.registerClass<PLAYERTextLayer>("PLAYERTextLayer");

    // The editor clips' frames play their sounds under their asset names, as the game's own effects.
    assets.setClipSoundPlayer([](std::string_view name, rt::AssetLibrary::ClipSound cue) {
        // Main is looked up at each cue rather than at registration, so registering may come
        // before it exists. A cue that arrives without Main or its sound master is dropped.
        if (!Main::getInstance() || !Main::getInstance()->soundMaster) return;
        using enum rt::AssetLibrary::ClipSound;
        switch (cue) {
            case Play:
                return SoundDG::playSE(name);
            case Stop:
                return SoundDG::stopSE(name);
            case Music:
                return SoundDG::playBGM(name);
            case FadeInMusic:
                return SoundDG::playFadeBGM(name);
            case FadeOutMusic:
                return SoundDG::stopFadeBGM();
            case StopMusic:
                return SoundDG::stopBGM();
        }
    });

    // The braced list takes its type from the painters, so a further one must have the same
    // signature.
    for (const auto painter :
         {art::paintItem, art::paintPerson, art::paintBook, art::paintProp, art::paintDesk, art::paintTown}) {
        assets.addPictureSource(painter);
    }
}
