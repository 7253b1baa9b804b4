/*
 * Names the game's sound ids and offers the calls that play them. The inline methods pass on to
 * sm, which finds the sound, checks for suspension where that matters and does the work. Only the
 * looping effects and playBGM add state here: playingLoops_ guards against a second start, and
 * memento_bgm_ remembers a request. Several names share one id and therefore one sound, so
 * starting or stopping it by one name affects the other.
 */
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "media/MySoundManager.h"
#include "shell/IFMedia.h"
#include "state/OnomatopeSounds.h"

class Main;

/// Every sound of the game by its id. An id that is not registered is ignored. The touch sounds' ids are the item
/// data's (OnomatopeSounds).
class SoundMaster : public IFSoundMaster, public OnomatopeSounds {
public:
    // Effects by their use.
    static constexpr const char* SE_CLICK = "click";
    static constexpr const char* SE_ENABLE = "enable";
    static constexpr const char* SE_MEKURU = "mekuru";
    static constexpr const char* SE_CANCEL = "cancel";
    static constexpr const char* SE_DECIDE = "decide";
    // The same id as SE_CL1, so both names restart and stop a single sound.
    static constexpr const char* SE_CHAR_TALK = "cl1";
    static constexpr const char* SE_SCENECHANGE = "e20";
    static constexpr const char* SE_BUY = "buy";
    static constexpr const char* SE_PUT = "put";
    static constexpr const char* SE_RULER = "ruler";
    static constexpr const char* SE_LUPE = "lupe";
    static constexpr const char* SE_BLACKLIGHT = "black";
    // Registered with a gain of 1.5, above the recorded level.
    static constexpr const char* SE_WIPER = "cloth";
    static constexpr const char* SE_WEIGHTMETER = "weight";
    static constexpr const char* SE_TAVRINGO = "tavringo";
    static constexpr const char* SE_COUNTUP = "countup";
    static constexpr const char* SE_SPECIAL_NOTICE = "e10";
    static constexpr const char* SE_RESULT_TOAL = "op3";
    static constexpr const char* SE_UNLOCK = "unlock";
    static constexpr const char* SE_STAMP = "e8";
    static constexpr const char* SE_TRESURE = "hantei_tresure";
    static constexpr const char* SE_NUMBER_ROLL = "e1";
    static constexpr const char* SE_ALERT = "map1";

    // Effects by their number.
    static constexpr const char* SE_E1 = "e1";
    static constexpr const char* SE_E2 = "e2";
    static constexpr const char* SE_E3 = "e3";
    static constexpr const char* SE_E4 = "e4";
    static constexpr const char* SE_E5 = "e5";
    static constexpr const char* SE_E6 = "e6";
    static constexpr const char* SE_E7 = "e7";
    static constexpr const char* SE_E8 = "e8";
    // The table of effects has no e9; this name plays the same sound as SE_UNLOCK.
    static constexpr const char* SE_E9 = "unlock";
    static constexpr const char* SE_E10 = "e10";
    static constexpr const char* SE_E11 = "e11";
    static constexpr const char* SE_E12 = "e12";
    static constexpr const char* SE_E13 = "e13";
    static constexpr const char* SE_E14 = "e14";
    static constexpr const char* SE_E15 = "e15";
    static constexpr const char* SE_E16 = "e16";
    static constexpr const char* SE_E17 = "e17";
    static constexpr const char* SE_E18 = "e18";
    static constexpr const char* SE_E19 = "e19";
    static constexpr const char* SE_E20 = "e20";
    static constexpr const char* SE_E22 = "e22";
    static constexpr const char* SE_E23 = "e23";
    static constexpr const char* SE_E24 = "e24";
    static constexpr const char* SE_E26 = "e26";
    static constexpr const char* SE_E27 = "e27";
    static constexpr const char* SE_E28 = "e28";
    static constexpr const char* SE_E30 = "e30";
    static constexpr const char* SE_E31 = "e31";
    static constexpr const char* SE_E32 = "e32";
    static constexpr const char* SE_GO1 = "go1";
    static constexpr const char* SE_GO2 = "go2";
    static constexpr const char* SE_G3 = "g3";
    static constexpr const char* SE_G4 = "g4";
    static constexpr const char* SE_G6 = "g6";
    static constexpr const char* SE_OP1 = "op1";
    static constexpr const char* SE_OP2 = "op2";
    static constexpr const char* SE_OP3 = "op3";
    static constexpr const char* SE_OP4 = "op4";
    static constexpr const char* SE_OP5 = "op5";
    static constexpr const char* SE_CL1 = "cl1";

    // Jingles, which play as effects.
    static constexpr const char* JINGLE_GOODNIGHT = "jingle_goodnight";
    static constexpr const char* JINGLE_ITS_FAKE = "jingle_fake";
    static constexpr const char* JINGLE_ITS_TRESURE = "jingle_tresure";
    static constexpr const char* JINGLE_APPRAISE_RESULT = "jingle_result";
    // An id registered by SoundDG, not by this class, so it needs SoundDG::regist. It plays at
    // 0.8, where op4 plays the same asset at 1.
    static constexpr const char* JINGLE_DAYEND = "OP4Sound";

    // Registered with endless repetition, so start it with playLoopSE and end it with stopLoopSE.
    static constexpr const char* LOOPSE_ANALYZE = "analyze";

    static constexpr const char* BGM_TITLE = "title";
    static constexpr const char* BGM_RESULT = "result";
    static constexpr const char* BGM_APPRAISE_RESULT = "appraise_result";
    static constexpr const char* BGM_TAVRIN = "tavrin";
    static constexpr const char* BGM_MAP = "map_bgm";
    static constexpr const char* BGM_SLAM_ZAKKAYA = "slam_zakka";
    static constexpr const char* BGM_G1 = "g1";
    static constexpr const char* BGM_E21 = "e21";
    // Shares its id with BGM_APPRAISE_RESULT, so asking for one while the other is current changes
    // nothing.
    static constexpr const char* BGM_E33 = "appraise_result";
    // Also the id of an effect; playBGM looks only among the music.
    static constexpr const char* BGM_ED1 = "ed1";
    static constexpr const char* BGM_ED2 = "ed2";
    static constexpr const char* BGM_AREA1 = "area1";
    static constexpr const char* BGM_AREA2 = "area2";
    static constexpr const char* BGM_AREA3 = "area3";
    static constexpr const char* BGM_AREA4 = "area4";
    static constexpr const char* BGM_AREA5 = "area5";
    static constexpr const char* BGM_GOMI = "gomi";

    // Ten slots of 100 ms: music at 0.5 rises or falls by 0.05 in each.
    static constexpr int DEFAULT_FADE_MS = 1000;

    /// Registers the ids above and applies the player's mute settings.
    explicit SoundMaster(Main& main);

    /// The music of district 1..5; any other number gets the first district's.
    static const char* getAreaBGM(int area);

    /// Plays through the application's sound master, so a clip may call it on the class.
    static void playSE(std::string_view id);
    // Also releases the asset, so the next start has to fetch it again.
    void stopSE(std::string_view id) { sm.stopSE(id); }
    void stopSEAll() override { sm.stopSEAll(); }
    // Pausing works during suspension and resuming does not, so the suspension must be cleared
    // before rePlaySEAll.
    void chudanSEAll() override { sm.chudanSEAll(); }
    void rePlaySEAll() override { sm.rePlaySEAll(); }
    // Between a pause and its resume this discards the paused sounds, and the resume then does
    // nothing.
    void no_play_del_all() override { sm.no_play_del_all(); }
    void volOffSE() { sm.volOffSE(); }
    void volOnSE() { sm.volOnSE(); }

    /// Starts a looping effect once, however often it is asked for, until stopLoopSE.
    void playLoopSE(std::string_view id);
    // Needed before the same id can loop again, even if stopSEAll has silenced it.
    void stopLoopSE(std::string_view id);

    void playBGM(std::string_view id) override;
    // Leaves memento_bgm_ alone: after playBGM of title and a fade to g1, getNowBGM still gives
    // title.
    void playFadeBGM(std::string_view id, int ms = DEFAULT_FADE_MS) { sm.playFadeBGM(id, ms); }
    void stopBGM() override { sm.stopBGM(); }
    // The music stays current until the fade ends, so playBGM with its id has no effect in that
    // time.
    void stopFadeBGM(int ms = DEFAULT_FADE_MS) { sm.stopFadeBGM(ms); }
    void chudanBGM() override { sm.chudanBGM(); }
    void rePlayBGM() override { sm.rePlayBGM(); }
    void volOffBGM() { sm.volOffBGM(); }
    void volOnBGM() { sm.volOnBGM(); }
    /// The id last given to playBGM, whatever has become of that music since.
    std::string getNowBGM() const override { return memento_bgm_; }

    // SoundDG registers its sounds directly on this. Calls made on it bypass the two records
    // below.
    MySoundManager sm;

private:
    std::string memento_bgm_;
    std::set<std::string, std::less<>> playingLoops_;
};
