/*
 * Holds the tables of effects and music, registers them with the manager sm and adds two pieces of
 * state to it: the music last asked for and the loops now running. The constructor fills both
 * tables of sm and then applies the saved mute settings. Playing and stopping then go through sm
 * by id.
 */
#include "media/SoundMaster.h"

#include "shell/Main.h"
#include "state/MySqlLite.h"

namespace {

// A count of repetitions, not a flag: a recording of 30 seconds would last 3,000,000 seconds,
// nearly 35 days.
constexpr int ENDLESS = 100000;

// Volume and loops may be left out, which gives one run at the recorded level. An entry that sets
// the loops must also give the volume, which stands before them.
struct Effect {
    const char* id;
    const char* asset;
    double volume = 1;
    int loops = 1;
};

// Ids must be unique within this table, as the manager keeps the first and ignores a repeat.
constexpr Effect EFFECTS[] = {
    {"click", "ClickSound"},
    {"enable", "EnableSound"},
    {"mekuru", "MekuruSound"},
    {"cancel", "CancelSound"},
    {"decide", "DecideSound"},
    {"buy", "BuySound"},
    {"put", "PutSound"},
    {"ruler", "RulerSound"},
    {"lupe", "LupeSound"},
    {"black", "BlackLightSound"},
    {"cloth", "ClothSound", 1.5},
    {"weight", "WeightMeterSound"},
    {"tavringo", "TavringoSound"},
    {"countup", "CountupSound"},
    {"unlock", "UnlockSound"},
    {"hantei_tresure", "TresureSound"},
    {"map1", "MAP1Sound"},
    {"e1", "E1Sound"},
    {"e2", "E2Sound"},
    {"e3", "E3Sound"},
    {"e4", "E4Sound"},
    {"e5", "E5Sound", 0.3},
    {"e6", "E6Sound", 0.8},
    {"e7", "E7Sound", 0.3},
    {"e8", "E8Sound"},
    {"e10", "E10Sound"},
    {"e11", "E11Sound"},
    {"e12", "E12Sound"},
    {"e13", "E13Sound"},
    {"e14", "E14Sound"},
    {"e15", "E15Sound"},
    {"e16", "E16Sound"},
    {"e17", "E17Sound"},
    {"e18", "E18Sound"},
    {"e19", "E19Sound"},
    {"e20", "E20Sound"},
    {"e22", "E22Sound"},
    {"e23", "E23Sound"},
    {"e24", "E24Sound"},
    {"e26", "E26Sound"},
    {"e27", "E27Sound"},
    {"e28", "E28Sound"},
    {"e30", "E30Sound"},
    {"e31", "E31Sound"},
    {"e32", "E32Sound"},
    {"g3", "G3Sound"},
    {"g4", "G4Sound"},
    {"g6", "G6Sound"},
    {"op1", "OP1Sound"},
    {"op2", "OP2Sound"},
    {"op3", "OP3Sound"},
    {"op4", "OP4Sound"},
    {"op5", "OP5Sound"},
    {"go1", "GO1Sound"},
    {"go2", "GO2Sound"},
    {"cl1", "CL1Sound"},
    {"ed1", "ED1Sound"},
    {"ono1", "Ono1Sound"},
    {"ono2", "Ono2Sound"},
    {"ono3", "Ono3Sound"},
    {"ono4", "Ono4Sound"},
    {"ono5", "Ono5Sound"},
    {"ono6", "Ono6Sound"},
    {"ono7", "Ono7Sound"},
    {"ono8", "Ono8Sound"},
    {"ono10", "Ono10Sound"},
    {"ono11", "Ono11Sound"},
    {"ono12", "Ono12Sound"},
    {"ono13", "Ono13Sound", 1.5},
    {"ono14", "Ono14Sound", 2.5},
    {"ono15", "Ono15Sound"},
    {"ono16", "Ono16Sound"},
    {"ono17", "Ono17Sound", 2.0},
    {"jingle_goodnight", "JingleGoodNight"},
    {"jingle_fake", "JingleFake"},
    {"jingle_tresure", "JingleTresure"},
    {"jingle_result", "JingleAppraiseResult"},
    {"analyze", "AnalyzeSound", 1, ENDLESS},
};

struct Music {
    const char* id;
    const char* asset;
    double startMs;  ///< skips the silence at the start of the recording, so that it loops without a gap
    double volume = 1;
};

// ed1 is an effect as well; the two do not clash, since effects and music have separate tables.
constexpr Music MUSIC[] = {
    {"title", "TITLE1Sound", 40},   {"g1", "G1Sound", 20},
    {"ed1", "ED1Sound", 20},        {"ed2", "ED2Sound", 45},
    {"e21", "E21Sound", 80},        {"tavrin", "TavrinBGM", 80},
    {"map_bgm", "MapBGM", 30, 0.5}, {"slam_zakka", "SlamZakkaBGM", 40, 0.5},
    {"result", "ResultBGM", 80},    {"appraise_result", "AppraiseResultBGM", 0},
    {"area1", "SlamBGM", 0, 2.0},   {"area2", "Area2Sound", 10},
    {"area3", "Area3Sound", 0},     {"area4", "Area4Sound", 20},
    {"area5", "Area5Sound", 60},    {"gomi", "GomiSound", 30},
};

}  // namespace

SoundMaster::SoundMaster(Main& main) : sm(main) {
    for (const Effect& effect : EFFECTS) sm.addSE(effect.id, effect.asset, 0, effect.loops, effect.volume);
    for (const Music& music : MUSIC) sm.addBGM(music.id, music.asset, music.startMs, ENDLESS, music.volume);

    // The mute also covers sounds registered later, such as those of SoundDG.
    if (main.system_so->data.getInt("bgmNg") == 1) volOffBGM();
    if (main.system_so->data.getInt("seNg") == 1) volOffSE();
}

const char* SoundMaster::getAreaBGM(int area) {
    constexpr const char* AREAS[] = {BGM_AREA1, BGM_AREA2, BGM_AREA3, BGM_AREA4, BGM_AREA5};
    // Districts count from 1 and the array from 0, so 3 reads AREAS[2]; 0 and 6 fail the range
    // test.
    return area >= 1 && area <= std::ssize(AREAS) ? AREAS[area - 1] : BGM_AREA1;
}

void SoundMaster::playSE(std::string_view id) {
    Main::getInstance()->soundMaster->sm.playSE(id);
}

void SoundMaster::playLoopSE(std::string_view id) {
    // emplace reports false for an id already present, so a repeated request does not restart the
    // sound.
    if (playingLoops_.emplace(id).second) sm.playSE(id);
}

void SoundMaster::stopLoopSE(std::string_view id) {
    // Stops only a loop begun by playLoopSE. Erasing by key takes a std::string, hence the
    // temporary.
    if (playingLoops_.erase(std::string(id)) > 0) sm.stopSE(id);
}

void SoundMaster::playBGM(std::string_view id) {
    // Recorded before the manager decides, so the id stays even when the call is ignored during
    // suspension.
    memento_bgm_ = id;
    sm.playBGM(memento_bgm_);
}
