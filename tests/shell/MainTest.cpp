/*
 * Launches the game headlessly and checks start-up, suspending and resuming, interstitials, and
 * the changes of day and chapter. Saved data outlives a launch within a test, so launching again
 * shows what reached the store. The length of an absence decides how it ends: under 900 seconds
 * the scene goes on, from 900 the game returns to the title. Scenes write their lifecycle into a
 * log, which takeLog hands over and empties.
 */
#include <fstream>

#include "appraisal/AppraiseScene.h"
#include "appraisal/ResearchScene.h"
#include "media/SoundMaster.h"
#include "platform/device/Device.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundMixer.h"
#include "platform/store/Database.h"
#include "shell/ShellTest.h"
#include "state/MySqlLite.h"
#include "town/MapScene.h"
#include "town/ShopScene.h"
#include "town/TitleScene.h"
#include "town/TownScene.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct StartUpTest : testing::Test, HeadlessGame {};

TEST_F(StartUpTest, TheDisplayTakesTheShapeOfTheScreen) {
    // The display is at least 640 × 1120 and stretches to the screen's shape: 1080 × 1920 gives
    // 640 × 1920 / 1080 = 1137.8, cut to 1137. A squarer screen widens it instead, 1120 × 768 /
    // 1024 = 840. 1080 × 2340 would come to 1386 but stops at 1270.
    const struct {
        const char* device;
        const char* screen;
        int width;
        int height;
    } cases[] = {{"ios", "768x1024", 840, 1120},
                 {"android", "1080x1920", 640, 1137},
                 {"ios", "1080x2340", 640, 1270},
                 {"android", "800x1400", 640, 1120},
                 {"desktop", "1920x1080", 640, 1120}};
    for (const auto& [device, screen, width, height] : cases) {
        settings.device = device;
        settings.setScreen(screen);
        launch();
        EXPECT_EQ(std::pair(app().displayWidth, app().displaynHeight), std::pair(width, height)) << screen;
        EXPECT_EQ(driver->screenshot().rect(), (rt::Rectangle{0, 0, 1.0 * width, 1.0 * height}));
    }
}

TEST_F(StartUpTest, TheStateLoadsBehindTheCurtainAndTheTitleStartsSoonAfter) {
    Main& main = launch();
    EXPECT_EQ(&Main::launch(), &main);
    // The order by frame: state and advert id on the 8th, title visible on the 10th, started with
    // its music on the 11th.
    driver->step(7);
    EXPECT_EQ(main.manager, nullptr);
    EXPECT_EQ(main.adManager->ad_id, "");

    driver->step();
    EXPECT_NE(main.manager, nullptr);
    EXPECT_EQ(main.adManager->ad_id, "windows dummy ad_id");

    driver->step(2);
    EXPECT_TRUE(driver->isVisible("TitleScene"));
    EXPECT_FALSE(main.sceneController->is_start());
    driver->step();
    EXPECT_TRUE(main.sceneController->is_start());
    EXPECT_EQ(main.soundMaster->getNowBGM(), "title");
}

TEST_F(StartUpTest, TheFirstRunKeysAreWrittenOnce) {
    MySqlLite& store = *launch().system_so;
    for (const char* key : {"op", "ed", "review", "pushNg"}) EXPECT_TRUE(store.data.has(key)) << key;
    // Both values are changed after the first run has written its keys. The next launch must not
    // overwrite them, and 7 comes back as 1.
    store.data["review"] = 1;
    app().setPushNg(7);

    EXPECT_EQ(launch().system_so->data.getInt("review"), 1);
    EXPECT_EQ(app().pushNg(), 1);
}

TEST_F(StartUpTest, PushIsRegisteredOnceEverAndNeverOnAndroid) {
    settings.device = "android";
    // The Android launch comes first and must not use up the one registration, which the first iOS
    // launch then makes.
    EXPECT_EQ(launchToTitle().sceneController->pushCnt, 0);
    settings.device = "ios";
    EXPECT_EQ(launchToTitle().sceneController->pushCnt, 1);
    EXPECT_EQ(app().adManager->zengamenCnt, 1) << "the registration counts as the advert";
    EXPECT_EQ(launchToTitle().sceneController->pushCnt, 0);
}

TEST_F(StartUpTest, BrokenMasterDataIsNamedOnTheScreen) {
    std::ofstream(useOwnMasterFiles() / "HintTemplateMaster.txt") << "一行だけ";
    launch();
    driver->step(60);
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("HintTemplateMaster.txt")));
    EXPECT_EQ(app().children().back()->name, "ErrorPanel");
}

TEST_F(StartUpTest, ALongAbsenceBeforeTheFirstSceneStillEndsAtTheTitle) {
    settings.device = "ios";
    launch();
    // Three frames in, the state is not loaded yet, which takes eight, so there is no scene to
    // suspend.
    driver->step(3);
    driver->deactivate();
    EXPECT_FALSE(runtime->device().keepAwake);
    driver->sleep(5000);
    driver->activate();
    EXPECT_TRUE(runtime->device().keepAwake);
    finishSceneChange();
    EXPECT_TRUE(driver->isVisible("TitleScene"));
}

struct MainTest : ShellTest {
    void beAwayFor(int seconds) {
        driver->deactivate();
        driver->sleep(seconds);
        driver->activate();
    }
};

TEST_F(MainTest, SuspendingStopsFramesAndSoundAndSaves) {
    app().soundMaster->playBGM(SoundMaster::BGM_MAP);
    daily().setMoney(4321);
    const int frames = scene().frames;
    // Neither repeat has an effect: an activate without a suspension, and a second deactivate. "A
    // chudan" is logged once.
    driver->activate();
    driver->deactivate();
    driver->deactivate();
    driver->step(10);
    EXPECT_EQ(scene().frames, frames);
    EXPECT_THAT(runtime->sound().playing(), IsEmpty());
    EXPECT_THAT(takeLog(), ElementsAre("A chudan"));

    launchToTitle();
    EXPECT_EQ(daily().money(), 4321);
}

TEST_F(MainTest, AResumeGoesOnUntilTheAbsenceReaches900Seconds) {
    app().soundMaster->playBGM(SoundMaster::BGM_MAP);
    beAwayFor(899);
    EXPECT_THAT(takeLog(), ElementsAre("A chudan", "A active"));
    EXPECT_EQ(runtime->stage().frameRate, 24);
    driver->step();
    EXPECT_EQ(runtime->sound().playing().size(), 1U);

    // At exactly 900 seconds the scene is removed and deleted without an "A active", and the
    // advert counters stand at 0.
    beAwayFor(900);
    EXPECT_EQ(ads().zengamenCnt, 0);
    EXPECT_EQ(ads().getLastInterSec(), 0);
    finishSceneChange();
    EXPECT_THAT(takeLog(), ElementsAre("A chudan", "A remove", "A delete"));
    EXPECT_EQ(scenes().targetClass(), sceneClass<TitleScene>);
    EXPECT_EQ(manager().chudanFlg, 0);
}

TEST_F(MainTest, TheFirstResumeAfterAPushRegistrationShowsNoInterstitial) {
    // With both settings made, the second resume does raise an interstitial, so the registration
    // alone held back the first. That first resume uses up the exemption.
    ads().checkOKFlg = 1;
    ads().interAdMC->setChudanFukkiOn(true);
    beAwayFor(1);
    EXPECT_FALSE(ads()._is_disp_interAdMC());
    beAwayFor(1);
    EXPECT_TRUE(ads()._is_disp_interAdMC());
    EXPECT_EQ(ads().interKubun, AdManager::INTER_RESUME);
}

TEST_F(MainTest, AVideoHoldsTheResumeBackAndIsNoAbsence) {
    ads().checkOKFlg = 1;
    ads().interAdMC->setChudanFukkiOn(true);
    // With no registration pending, the missing interstitial at the end can be put down to the
    // video.
    scenes().pushCnt = 0;
    ads()._videoStart();
    // Longer than 900 seconds, yet the resume waits with chudanFlg at 1 until _videoEnd, and then
    // goes on in the same scene.
    beAwayFor(2000);
    EXPECT_EQ(app().chudanFlg, 1);

    ads()._videoEnd();
    EXPECT_THAT(takeLog(), ElementsAre("A chudan", "A active"));
    EXPECT_FALSE(ads()._is_disp_interAdMC());
}

TEST_F(MainTest, AnInterstitialIsWantedOnlyBetweenGameScenesLaterInTheGame) {
    const SceneClass title = sceneClass<TitleScene>;
    // The first case meets the conditions: chapter 3, 180 seconds, two ordinary scenes. The others
    // change one of them each, so a wrong result points to its rule.
    const struct {
        SceneClass from;
        SceneClass to;
        int chapter;
        int secondsSinceLast;
        bool wanted;
    } cases[] = {{A, B, 3, 180, true},
                 {A, B, 3, 179, false},
                 {A, B, 2, 180, false},
                 {title, B, 3, 180, false},
                 {A, title, 3, 180, false},
                 {A, sceneClass<ResearchScene>, 3, 180, false},
                 {A, sceneClass<AppraiseScene>, 3, 180, false}};
    for (const auto& each : cases) {
        // The flag is 0 for the move to the starting scene and 1 for the change under test;
        // clear() then drops what an earlier case left.
        ads().checkOKFlg = 0;
        go(each.from);
        ads().checkOKFlg = 1;
        daily().setChapter(each.chapter);
        ads().interAdMC->clear();
        driver->sleep(each.secondsSinceLast);
        scenes().toScene(each.to);
        driver->step(40);
        EXPECT_EQ(ads()._is_disp_interAdMC(), each.wanted) << "case " << &each - cases;
    }
}

TEST_F(MainTest, TheNextDayForgetsWhereThePlayerStoodAndOpensTheMap) {
    TownScene::LOAD_AREA = ShopScene::SHOP_INDEX_NO = 2;
    app().fromScene = A;
    daily().advanceTime(11 * 60);
    app().toNextDay();
    finishSceneChange();

    EXPECT_EQ(TownScene::LOAD_AREA + ShopScene::SHOP_INDEX_NO, 0);
    EXPECT_EQ(app().fromScene, nullptr);
    EXPECT_EQ(daily().chapterDayCount(), 1);
    EXPECT_EQ(daily().hour(), 10);
    EXPECT_EQ(scenes().targetClass(), sceneClass<MapScene>);
}

TEST_F(MainTest, AChapterChangeReachesTheFileAllAtOnce) {
    const auto savedCoupons = [&] {
        // A connection of its own, opened afresh at each call, sees just what has been committed.
        // While CHANGE_CHAPTER is being sent there must be no coupon row; after toNextChapter
        // there is one.
        return rt::Database(settings.dataDir / "tavrinDB.db", rt::Database::Access::ReadOnly)
            .execute("select value from etc_data_daily_tavrin where key = 'coupon'");
    };
    daily().setChapter(2);
    manager().addEventListener(GameEvent::CHANGE_CHAPTER, [&] { EXPECT_THAT(savedCoupons(), IsEmpty()); });
    app().toNextChapter();
    EXPECT_THAT(savedCoupons(), ElementsAre(ElementsAre("2")));
}

}  // namespace
