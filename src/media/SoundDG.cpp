/*
 * Registers the sounds of the frame scripts and forwards their calls to the application's
 * SoundMaster. Registration goes straight to its manager sm, while playing goes through
 * SoundMaster's own methods, so that playBGM also records the id there.
 */
#include "media/SoundDG.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"

namespace {

constexpr int MUSIC_LOOPS = 30000;

// Looked up at each call, so the application and its sound master must exist before any use of
// this class.
SoundMaster& soundMaster() {
    return *Main::getInstance()->soundMaster;
}

}  // namespace

void SoundDG::regist() {
    for (const auto& [name, startMs] :
         {std::pair{"E21Sound", 80}, {"EDBGM1Sound", 30}, {"EDBGM2Sound", 45}, {"BGMCLSound", 0}}) {
        addBGM(name, name, startMs, MUSIC_LOOPS, MySoundManager::VOLME_100);
    }
    for (const char* name :
         {"E2Sound",  "E12Sound", "E13Sound", "E14Sound", "E15Sound", "E16Sound", "E17Sound", "E18Sound", "E19Sound",
          "E20Sound", "E22Sound", "E23Sound", "E24Sound", "E26Sound", "E27Sound", "E28Sound", "CL1Sound", "GO1Sound",
          "GO2Sound", "ED1Sound", "ED2Sound", "OP1Sound", "OP2Sound", "OP3Sound", "OP4Sound", "OP5Sound"}) {
        // These take the default volume of 0.8 from the declaration.
        addSE(name, name, 0, 1);
    }
    // MAP1Sound sounds at 0.2 here, while SoundMaster's map1 plays the same asset at 1.
    for (const auto& [name, volume] : {std::pair{"ED3Sound", 1.0}, {"MAP1Sound", 0.2}, {"SECL1Sound", 0.4}}) {
        addSE(name, name, 0, 1, volume);
    }
}

void SoundDG::addBGM(std::string_view id, std::string_view asset, double startMs, int loops, double volume) {
    soundMaster().sm.addBGM(id, asset, startMs, loops, volume);
}

void SoundDG::addSE(std::string_view id, std::string_view asset, double startMs, int loops, double volume) {
    soundMaster().sm.addSE(id, asset, startMs, loops, volume);
}

void SoundDG::playSE(std::string_view id) {
    SoundMaster::playSE(id);
}

void SoundDG::stopSE(std::string_view id) {
    soundMaster().stopSE(id);
}

void SoundDG::playBGM(std::string_view id) {
    soundMaster().playBGM(id);
}

void SoundDG::stopBGM() {
    soundMaster().stopBGM();
}

void SoundDG::playFadeBGM(std::string_view id) {
    soundMaster().playFadeBGM(id);
}

void SoundDG::stopFadeBGM() {
    soundMaster().stopFadeBGM();
}
