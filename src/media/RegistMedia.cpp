/*
 * Gives the shell the callbacks that register, build and reset the media services.
 */
#include "media/RegistMedia.h"

#include "media/BitmapDataMaster.h"
#include "media/MediaAssets.h"
#include "media/NPCTextLayer.h"
#include "media/SoundDG.h"
#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/Registry.h"

namespace {

void build(Main& main) {
    main.soundMaster = std::make_unique<SoundMaster>(main);
    // Comes after soundMaster is set, because regist reaches it through the application's
    // instance.
    SoundDG::regist();
    main.bitmapDataMaster = std::make_unique<BitmapDataMaster>(main);
}

/// The dialogue boxes' queue of lines outlives them, not the game.
void forget() {
    NPCTextLayer::notifyReset();
}

}  // namespace

void registMedia() {
    Registry::registMedia({.registerAssets = &registerMediaAssets, .build = &build, .forget = &forget});
}
