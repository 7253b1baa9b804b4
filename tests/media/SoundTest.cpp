/*
 * Plays sounds through the game's own sound layer and checks which are heard, how loud they are
 * and where in the asset they stand. The fixture launches the game and silences the title, so a
 * test's lists hold just what it starts itself. A test starts or stops sounds through sound() or
 * SoundDG, moves time on with driver, and reads the outcome from sounding() and the newest
 * channel. Where the steps fall between those calls decides which levels volumes() sees.
 */
#include <fstream>
#include <regex>

#include "media/MediaTest.h"
#include "media/SoundDG.h"
#include "media/SoundMaster.h"
#include "state/MySqlLite.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;

namespace {

class SoundTest : public MediaTest {
protected:
    SoundTest() {
        launchToTitle();
        sound().stopBGM();
        sound().stopSEAll();
    }

    SoundMaster& sound() { return *app().soundMaster; }
    /// The newest channel.
    rt::SoundChannel& channel() { return *runtime->sound().playing().at(sounding().size() - 1); }

    /// The volumes that the one channel takes, from the present one, within that many frames or until it ends.
    std::vector<double> volumes(int frames) {
        // The volume is read before each step, so 0 frames gives just the present level and 30
        // frames give up to 31 readings. Equal neighbours collapse into one, so the list shows the
        // order of the levels and not how long each lasted.
        std::vector<double> seen;
        for (; frames >= 0 && !sounding().empty(); --frames) {
            if (seen.empty() || seen.back() != channel().volume()) seen.push_back(channel().volume());
            if (frames > 0) driver->step();
        }
        return seen;
    }
    // Pointwise compares the lengths too, so a missing or an extra fade step fails. The tolerance
    // absorbs the rounding of repeated fractions.
    static auto are(std::vector<double> expected) { return Pointwise(DoubleNear(1e-9), std::move(expected)); }
};

TEST_F(SoundTest, EveryIdThatTheGameNamesIsHeard) {
    // A sound without an asset fails silently, so the ids are checked straight from where they are declared.
    int ids = 0;
    for (const char* file : {"SoundMaster.h", "SoundDG.cpp"}) {
        std::ifstream source(std::string(ZARMENIA_SOURCE_DIR "/src/media/") + file);
        const std::string text(std::istreambuf_iterator<char>(source), {});
        // Matches quoted runs of word characters only, which leaves out include paths, as they
        // contain a slash or a dot.
        const std::regex quoted("\"(\\w+)\"");
        for (std::sregex_iterator match(text.begin(), text.end(), quoted), end; match != end; ++match, ++ids) {
            // The source text does not tell effects from music, so each id is tried as both and
            // one of them has to sound.
            sound().playSE(match->str(1));
            sound().playBGM(match->str(1));
            EXPECT_THAT(sounding(), testing::Not(IsEmpty())) << match->str(1);
            sound().stopSEAll();
            sound().stopBGM();
        }
    }
    // A file that cannot be opened reads as empty text; without this check the test would pass
    // having tried nothing.
    EXPECT_GT(ids, 0);
}

TEST_F(SoundTest, RegistrationClampsAndKeepsTheFirst) {
    // The volume 3.0 is cut to 2.5, and playback begins at 20. The second "loud" is ignored, or
    // PutSound would be heard below.
    sound().sm.addSE("loud", "BuySound", 20, 0, 3.0);
    sound().sm.addSE("loud", "PutSound", 0, 5, 0.1);
    sound().sm.addSE("", "BuySound", 0, 1, 1);
    sound().sm.addSE("lost", "NoSuchSound", 0, 1, 1);
    for (const char* id : {"", "lost", "openPop", "loud"}) SoundMaster::playSE(id);
    ASSERT_THAT(sounding(), ElementsAre("BuySound"));
    EXPECT_EQ(channel().volume(), 2.5);
    EXPECT_NEAR(channel().position(), 20, 1e-6);
    driver->advance(channel().sound().lengthMs + 50);
    EXPECT_THAT(sounding(), IsEmpty());
}

TEST_F(SoundTest, MusicFadesInTenths) {
    sound().playFadeBGM(SoundMaster::BGM_MAP);
    // The map music's full volume is 0.5, so a tenth of it is 0.05 and eleven levels lead from 0
    // to the top.
    EXPECT_THAT(volumes(30), are({0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5}));

    sound().playBGM(SoundMaster::BGM_TITLE);
    sound().stopFadeBGM();
    sound().playBGM(SoundMaster::BGM_TITLE);  // still the current music, so the fade goes on
    // The list ends at 0.1 because the channel is gone once the fade is over, and volumes() stops
    // when nothing sounds.
    EXPECT_THAT(volumes(30), are({1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1}));
    EXPECT_THAT(sounding(), IsEmpty());
    EXPECT_EQ(sound().sm.nowBGM(), "");

    // SoundDG reaches the manager behind SoundMaster directly: sm has the new id, while
    // SoundMaster still answers with the one it was last asked for.
    SoundDG::playFadeBGM("E21Sound");
    EXPECT_EQ(sound().sm.nowBGM(), "E21Sound");
    EXPECT_EQ(sound().getNowBGM(), "title");
}

TEST_F(SoundTest, AFadeShorterThanASlotEndsAtItsFirstStep) {
    sound().playFadeBGM(SoundMaster::BGM_TITLE, 50);
    // There are no tenths in between: one frame leads straight from silence to the full volume.
    EXPECT_THAT(volumes(1), are({0, 1}));
    sound().stopFadeBGM(50);
    driver->step(3);
    EXPECT_THAT(sounding(), IsEmpty());
}

TEST_F(SoundTest, EveryRepetitionBeginsAtTheStartOffset) {
    sound().playBGM(SoundMaster::BGM_TITLE);
    const auto music = runtime->sound().playing().front();
    driver->advance(music->sound().lengthMs - 100);
    // Runs in steps of 1 until the position drops below the last one, which is the moment the
    // music repeats. It is then at most about one step past its start offset of 40.
    for (double last = 0; music->position() >= last;) {
        last = music->position();
        driver->advance(1);
    }
    ASSERT_THAT(sounding(), ElementsAre("TITLE1Sound"));
    EXPECT_EQ(&channel(), music.get()) << "the mixer repeats it on the same channel, without a gap";
    EXPECT_NEAR(channel().position(), 40, 1.5);
}

TEST_F(SoundTest, TheSixthEffectEvictsTheOneStartedLongestAgo) {
    // The second e4 takes the place of the first, the oldest of the five, and e31 then takes that
    // of e10. The short advance gives each start its own time.
    for (const char* id : {"e4", "e10", "e11", "e15", "e22", "e4", "e31"}) {
        sound().playSE(id);
        driver->advance(2);
    }
    EXPECT_THAT(sounding(), ElementsAre("E11Sound", "E15Sound", "E22Sound", "E4Sound", "E31Sound"));
}

TEST_F(SoundTest, ALoopIsStartedOnceUntilItIsStoppedAsALoop) {
    sound().playLoopSE(SoundMaster::LOOPSE_ANALYZE);
    driver->advance(3000);
    EXPECT_THAT(sounding(), ElementsAre("AnalyzeSound"));

    // stopSEAll silences the loop but leaves it marked as started, so playLoopSE does nothing
    // until stopLoopSE clears the mark.
    sound().stopSEAll();
    sound().playLoopSE(SoundMaster::LOOPSE_ANALYZE);
    EXPECT_THAT(sounding(), IsEmpty());

    sound().stopLoopSE(SoundMaster::LOOPSE_ANALYZE);
    sound().playLoopSE(SoundMaster::LOOPSE_ANALYZE);
    EXPECT_THAT(sounding(), ElementsAre("AnalyzeSound"));
    sound().stopLoopSE(SoundMaster::LOOPSE_ANALYZE);
    EXPECT_THAT(sounding(), IsEmpty());
}

TEST_F(SoundTest, MutedMusicRunsSilentlyAndDoesNotFade) {
    sound().volOffBGM();
    sound().playFadeBGM(SoundMaster::BGM_MAP);
    EXPECT_THAT(volumes(3), are({0}));
    sound().volOnBGM();
    // Unmuting goes straight to the full 0.5; the fade is not made up for.
    EXPECT_THAT(volumes(6), are({0.5}));

    sound().volOffBGM();
    sound().stopFadeBGM();
    // The fade-out waits while muted, so the music is still current after 48 frames. Once unmuted
    // it drops from 0.5 to 0 in one go and ends.
    driver->step(48);
    EXPECT_EQ(sound().sm.nowBGM(), "map_bgm");
    sound().volOnBGM();
    EXPECT_THAT(volumes(30), are({0.5, 0}));
    EXPECT_EQ(sound().sm.nowBGM(), "");
}

TEST_F(SoundTest, TheMuteSettingsApplyAtTheNextLaunch) {
    app().system_so->data["seNg"] = 1;
    app().system_so->flush();
    launchToTitle();
    sound().playBGM(SoundMaster::BGM_AREA1);
    // Only the effects were muted in the settings, so the music keeps its full volume.
    EXPECT_EQ(channel().volume(), 2.0);
    SoundDG::playSE("E2Sound");
    EXPECT_EQ(channel().volume(), 0);
    // The effect that is already running gets its own volume back without being played again.
    sound().volOnSE();
    EXPECT_EQ(channel().volume(), 0.8);
}

TEST_F(SoundTest, ASuspendKeepsPositionsAndTheFade) {
    sound().playFadeBGM(SoundMaster::BGM_TITLE);
    driver->step(10);
    const double position = channel().position();
    const double volume = channel().volume();
    sound().playLoopSE(SoundMaster::LOOPSE_ANALYZE);

    driver->deactivate();
    // These three calls come while suspended and leave no trace: the effect is not heard later,
    // and the music is neither stopped nor dropped.
    sound().playSE(SoundMaster::SE_BUY);
    sound().stopBGM();
    sound().sm.no_play_del_all();
    driver->advance(5000);
    EXPECT_THAT(sounding(), IsEmpty());

    driver->activate();
    EXPECT_THAT(sounding(), testing::UnorderedElementsAre("TITLE1Sound", "AnalyzeSound"));
    // Takes the loop away so that channel() is the music again.
    sound().stopSEAll();
    EXPECT_NEAR(channel().position(), position, 3);
    const std::vector<double> rest = volumes(24);
    EXPECT_EQ(rest.front(), volume);
    EXPECT_NEAR(rest.at(1), volume + 0.1, 1e-9);
    EXPECT_EQ(rest.back(), 1);
}

TEST_F(SoundTest, PausedMusicStaysCurrentAndIsForgottenAtASceneChange) {
    sound().playBGM(SoundMaster::BGM_TITLE);
    sound().chudanBGM();
    // The paused music is still the current one, so asking for it again neither restarts nor
    // resumes it.
    sound().playBGM(SoundMaster::BGM_TITLE);
    EXPECT_THAT(sounding(), IsEmpty());
    sound().rePlayBGM();
    sound().sm.no_play_del_all();
    EXPECT_THAT(sounding(), ElementsAre("TITLE1Sound"));

    sound().chudanBGM();
    // The same call that spared the sounding music above drops it while it is paused, which leaves
    // rePlayBGM nothing to resume.
    sound().sm.no_play_del_all();
    sound().rePlayBGM();
    EXPECT_THAT(sounding(), IsEmpty());
}

TEST_F(SoundTest, AnEnvelopeShapesEachRepetitionAndOutlastsAStop) {
    sound().sm.setLoopFedeBGM(SoundMaster::BGM_AREA3, 400);
    // The second round shows that stopBGM does not remove the envelope.
    for (int start = 0; start < 2; ++start) {
        sound().playBGM(SoundMaster::BGM_AREA3);
        EXPECT_THAT(volumes(24), are({0, 0.25, 0.5, 0.75, 1}));
        // Takes off what has already been played, so that the next readings begin 800 before the
        // end, ahead of the fall.
        driver->advance(channel().sound().lengthMs - channel().position() - 800);
        EXPECT_THAT(volumes(18), are({1, 0.75, 0.5, 0.25, 0}));
        sound().stopBGM();
    }
}

TEST(SoundMasterTest, DistrictsOutOfRangeGetTheFirstMusic) {
    // Districts 1 to 5 have their own music; 0 and 6 lie just outside and fall back to area1. Only
    // the first entry spells out the pair, and the others take their type from it.
    for (const auto& [area, id] : {std::pair{0, "area1"}, {1, "area1"}, {5, "area5"}, {6, "area1"}}) {
        EXPECT_STREQ(SoundMaster::getAreaBGM(area), id);
    }
}

}  // namespace
