/*
 * Plays the map through the running game: what journeys cost, how the places are drawn, and which
 * popups open on entry or at the end of a day. Tests set the day's flags first and then enter the
 * scene, which takes them up as it opens. A journey names its target scene before the change is
 * complete, so tests wait for the target and then finish the change before they use the new scene.
 * A second fixture adds the day's end, reached by moving the clock to 21:00 with the map open.
 */
#include "appraisal/AppraiseScene.h"
#include "parts/Clock.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/text/TextField.h"
#include "shell/IFStoryPlayer.h"
#include "state/GameEvent.h"
#include "story/BadEndPlayer.h"
#include "story/DayBreak.h"
#include "story/DayEnd.h"
#include "story/DayEndCheck.h"
#include "story/SaleFlyer.h"
#include "town/GomiScene.h"
#include "town/MapScene.h"
#include "town/TownGame.h"
#include "town/TownScene.h"

namespace {

struct MapTest : TownGame {
    MapScene& map() { return scene<MapScene>(); }
    rt::MovieClip& icon(const std::string& name) { return map().child("map." + name); }
    /// Opens the map as if the player came from `from`, having last been in district `area`.
    void openMap(SceneClass from, int area = 0) {
        // Districts count from 1. All are opened, so no journey is refused for a lock.
        for (int each = 1; each <= Pro::AREA_COUNT; ++each) daily().area_kaihou_flgs[each] = true;
        go(sceneClass<MapScene>);
        // The origin is written between two visits, so these values are the last ones set before
        // the map under test opens.
        main().fromScene = from;
        TownScene::LOAD_AREA = area;
        go(sceneClass<MapScene>);
        settle();
    }
};

// A journey is free only when both the kind of scene and the place match. With 3 as the last
// district, area_3 costs 0 from the town but 30 from the dump, where the remembered district no
// longer counts.
TEST_F(MapTest, AJourneyCostsHalfAnHourExceptBackToWhereThePlayerCameFrom) {
    const struct {
        SceneClass from;
        int lastArea;
        const char* target;
        int minutes;
        SceneClass arrival;
    } cases[] = {
        {nullptr, 0, "area_3", 30, sceneClass<TownScene>},
        {sceneClass<TownScene>, 3, "area_3", 0, sceneClass<TownScene>},
        {sceneClass<TownScene>, 3, "area_2", 30, sceneClass<TownScene>},
        {sceneClass<GomiScene>, 3, "area_3", 30, sceneClass<TownScene>},
        {sceneClass<GomiScene>, 3, "gomi", 0, sceneClass<GomiScene>},
        {sceneClass<TownScene>, 3, "gomi", 30, sceneClass<GomiScene>},
    };
    for (const auto& [from, lastArea, target, minutes, arrival] : cases) {
        openMap(from, lastArea);
        const int before = clockMinutes();
        tap("MapScene.map." + std::string(target));
        // The cost is fixed at the tap, while the clock is compared only after the arrival.
        EXPECT_EQ(map().idouTime, minutes) << target;
        ASSERT_TRUE(stepUntil([&] { return scenes().targetClass() == arrival; })) << target;
        finishSceneChange();
        EXPECT_EQ(clockMinutes() - before, minutes) << target << " from " << (from ? from->name : "none");
        go(sceneClass<MapScene>);
    }
}

TEST_F(MapTest, WhereverThePlayerStandsItCoversNoPlaceNameAndNotTheHelpButton) {
    const struct {
        const char* from;
        SceneClass scene;
        int area;
    } standings[] = {{"a new day", nullptr, 0},
                     {"the slums", sceneClass<TownScene>, 1},
                     {"district 2", sceneClass<TownScene>, 2},
                     {"district 3", sceneClass<TownScene>, 3},
                     {"district 4", sceneClass<TownScene>, 4},
                     {"district 5", sceneClass<TownScene>, 5},
                     {"the dump", sceneClass<GomiScene>, 0}};
    for (const auto& [from, scene, area] : standings) {
        SCOPED_TRACE(from);
        openMap(scene, area);
        driver->step(40);
        const rt::Rectangle player = driver->find("MapScene.map.player")->globalBounds();
        // The overlap with the 640 by 1120 screen equals the player's bounds only if no part of
        // the player sticks out.
        EXPECT_EQ(rt::Rectangle(0, 0, 640, 1120).intersection(player), player) << "on the screen";
        std::vector<std::string> clear = {"MapScene.help_btn"};
        for (const char* place : {"area_1", "area_2", "area_3", "area_4", "area_5", "gomi"}) {
            for (const char* part : {"name_mc", "card_mc"}) {
                clear.push_back(std::string("MapScene.map.") + place + "." + part);
            }
        }
        for (const std::string& path : clear) {
            const rt::DisplayObject& object = *driver->find(path);
            // Some of these marks show only at times, and a hidden one cannot be covered.
            if (!object.visible()) continue;
            // A gap of a few pixels keeps them from touching.
            EXPECT_FALSE(player.intersects(object.globalBounds().inflated(4, 4))) << "the player covers " << path;
        }
    }
}

TEST_F(MapTest, ALockedDistrictRefusesTheJourneyWithCancel) {
    // Goes straight to the map, since openMap would unlock every district and leave nothing to
    // refuse.
    go(sceneClass<MapScene>);
    settle();
    tap("MapScene.map.area_4");
    EXPECT_TRUE(heard("CancelSound"));
    EXPECT_EQ(map().idou_step, MapScene::IDOU_NONE);
}

TEST_F(MapTest, TheZoomHeadsForTheIconButNeverMovesTheMapMoreThan310Sideways) {
    openMap(nullptr);
    for (const char* name : {"area_1", "area_3", "gomi"}) {
        rt::MovieClip& target = icon(name);
        const rt::Point p1 = target.localToGlobal({});
        const rt::Point origin = map().child("map").localToGlobal({});
        // Where the icon would lie once the map is enlarged 1.5 times about its own origin.
        const rt::Point p15{origin.x + (p1.x - origin.x) * 1.5, origin.y + (p1.y - origin.y) * 1.5};
        const rt::Point shift = map().zoomShift(target);
        // Adds the way from the enlarged place back to the old one and the way to x 320. With the
        // origin at 0, an icon at 300 goes to 450 and wants -150 - 130 = -280, which is allowed;
        // one at 400 goes to 600 and wants -200 - 280 = -480, which is cut to -310.
        const double wanted = (p1.x - p15.x) + (320 - p15.x);
        EXPECT_DOUBLE_EQ(shift.x, std::clamp(wanted, -310.0, 310.0)) << name;
        EXPECT_DOUBLE_EQ(shift.y, (p1.y - p15.y) + (580 - p15.y)) << name << ": the height is not limited";
    }
    EXPECT_EQ(map().zoomShift(icon("area_3")).x, -310) << "the harbour lies far right";
}

TEST_F(MapTest, TheClockRunsOnWithTheInnerClipsFramesAndTheDayEndIsLeftToTheDistrict) {
    openMap(nullptr);
    // Half an hour from 20:40 would end at 21:10, past the end of the day, so this journey also
    // shows that the clock stops at 21:00.
    setClock(20, 40);
    tap("MapScene.map.area_1");
    ASSERT_TRUE(stepUntil([&] { return map().idou_step == MapScene::IDOU_SHIFT; }));
    const Clock& clock = map().child<Clock>("bars.clock_mc");
    const int frames = map().child("idou_mc.idou").totalFrames();
    driver->step(frames / 2);
    // The half hour is spread over the clip's frames in whole minutes. With 41 frames, 20 have
    // passed and 30 * 20 / 41 gives 14, so the clock shows 20:54. Multiplying first matters, as 20
    // / 41 alone would be 0.
    EXPECT_EQ(clock._hour * 60 + clock._minute, 20 * 60 + 40 + 30 * (frames / 2) / frames);
    EXPECT_EQ(clockMinutes(), 20 * 60 + 40) << "committed only at the end";
    ASSERT_TRUE(stepUntil([&] { return scenes().targetClass() == sceneClass<TownScene>; }));
    EXPECT_EQ(clockMinutes(), 21 * 60);
    // The day is already marked as over here, but the closing begins only in the district, once
    // the scene has changed.
    EXPECT_TRUE(daily().isDayEnd);
    finishSceneChange();
    settle(120);
    EXPECT_TRUE(scene<TownScene>().dayEndMode);
}

TEST_F(MapTest, ADistrictJustUnlockedStaysDrawnLockedUntilItsPopupCloses) {
    daily().area_kaihou_flgs[2] = true;
    // The district is open but its notice has not been given, which is the state that brings up
    // the popup.
    daily().setAreaOpenNotifyFlg(0);
    // Marks every lesson as done except the caution, so it alone is left to follow the popup.
    manager().flags->setTutorialFlg(Tutorial::ALL_COMPLETE & ~Tutorial::VIEW_CAUTION_FOR_NEW_AREA);
    go(sceneClass<MapScene>);
    EXPECT_EQ(icon("area_1").child("icon_mc").currentFrame(), 1) << "the slums are never drawn locked";
    // Frame 10 is the locked look; frame 2, checked after the popup closes, is the open look of
    // district 2.
    EXPECT_EQ(icon("area_2").child("icon_mc").currentFrame(), 10);
    settle();
    ASSERT_TRUE(driver->isVisible("AreaUnlock"));
    EXPECT_EQ(icon("area_2").child("icon_mc").currentFrame(), 10);
    settle(200);
    tap("AreaUnlock.dialog._in.close_btn");
    EXPECT_EQ(icon("area_2").child("icon_mc").currentFrame(), 2);
    EXPECT_EQ(icon("area_2").child("name_mc").currentFrame(), 2);
    settle(120);
    EXPECT_TRUE(driver->isVisible("Caution")) << "then the caution before the new district";
    settle(60);
    tap("Caution.dialog.ok_btn");
    EXPECT_TRUE(manager().flags->tutorialFlg() & Tutorial::VIEW_CAUTION_FOR_NEW_AREA);
}

TEST_F(MapTest, TheSaleFlyerShowsOncePerDayStartAndTheMarkOnEveryVisit) {
    // A factor of 1 means no sale, so only district 1 has one. The day break is switched off, as
    // its popup would open on entry. This is a lambda because the new day further down needs the
    // same setting again.
    const auto saleDay = [&] {
        daily().SALE_KEISU.fill(1);
        daily().SALE_KEISU[1] = 0.8;
        daily().isDayBreak = false;
    };
    saleDay();
    daily().isFlyerCheck = true;
    go(sceneClass<MapScene>);
    settle();
    ASSERT_TRUE(map().flyer && map().flyer->isStart);
    EXPECT_EQ(map().flyer->area, 1);
    EXPECT_TRUE(icon("area_1").child("saleMC").visible());
    driver->step(24);
    tap("SaleFlyer.dialog.ok_btn");
    driver->step(12);
    EXPECT_FALSE(map().flyer->isStart);

    go(sceneClass<MapScene>);
    settle();
    // On a second visit the same day the popup is not even made, while the mark is still drawn.
    EXPECT_FALSE(map().flyer);
    EXPECT_TRUE(icon("area_1").child("saleMC").visible());

    // isFlyerCheck is not set by hand this time, so it is the start of the day that has to make
    // the flyer due again.
    daily().startDaily(DailyData::START_NEXT);
    saleDay();
    go(sceneClass<MapScene>);
    settle();
    EXPECT_TRUE(map().flyer && map().flyer->isStart) << "a new day start shows it again";
}

TEST_F(MapTest, TheDayBreakOpensTheDay) {
    daily().isDayBreak = true;
    go(sceneClass<MapScene>);
    // Checked before any further frame is stepped, so the map cannot be seen uncovered first.
    EXPECT_TRUE(map().daybreak_pop && map().daybreak_pop->visible()) << "its first frame covers the map";
    ASSERT_TRUE(stepUntil([&] { return map().daybreak_pop->isEnd; }));
    EXPECT_FALSE(daily().isDayBreak);
}

TEST_F(MapTest, TheFirstDayPointsAtTheSlumsAndTheDumpDoesNotReact) {
    // No lesson is done yet, which puts the map in its first-day lesson.
    manager().flags->setTutorialFlg(0);
    go(sceneClass<MapScene>);
    settle();
    EXPECT_NE(map().TUTORIAL_PHASE, 0);
    EXPECT_TRUE(map().tutorial && map().tutorial->isStart);
    tap("MapScene.map.gomi");
    EXPECT_EQ(map().idou_step, MapScene::IDOU_NONE);
    // Unlike a locked district, which answers with the cancel sound, the dump stays silent during
    // the lesson.
    EXPECT_FALSE(heard("CancelSound"));
}

struct MapDayEndTest : MapTest {
    void endDayOnTheMap() {
        go(sceneClass<MapScene>);
        settle();
        setClock(20, 50);
        // 20:50 and 10 minutes make 21:00, the end of the day. The map is already open and gets
        // two frames to notice. A failed ASSERT here leaves only this helper, so the calling test
        // still runs on.
        daily().advanceTime(10);
        driver->step(2);
        ASSERT_TRUE(map().dayEndMode);
    }
    // The cast is to a reference, so an object of another type throws instead of giving an empty
    // line.
    std::string line() { return dynamic_cast<rt::TextField&>(*driver->find("MapScene.textLayer.in_txt")).text(); }
};

TEST_F(MapDayEndTest, WithAnEmptyBagThePlayerSaysTheClosingLineAndTheLedgerFollows) {
    endDayOnTheMap();
    ASSERT_TRUE(stepUntil([&] { return driver->isVisible("MapScene.textLayer.talkDialog"); }));
    driver->step(60);
    EXPECT_EQ(line(), "いい時間だな･･･帰るか･･･");
    EXPECT_FALSE(map().dayEnd.dayResult_pop) << "the ledger waits for the line to be tapped away";
    tap("MapScene.textLayer.talkDialog");
    ASSERT_TRUE(stepUntil([&] { return map().dayEnd.dayResult_pop && map().dayEnd.dayResult_pop->isStart; }));
    // The card plays up to this frame and then stands there until its button is tapped.
    driver->step(DayEnd::WAIT_FRAME);
    tap("DayEnd.animation.card.close_btn");
    driver->step(30);
    finishSceneChange();
    EXPECT_EQ(daily().chapterDayCount(), 1);
}

TEST_F(MapDayEndTest, OnTheLastDayTheLineIsThePromise) {
    // Days count from 0, so the last one is the limit less 1: with a limit of 7 it would be day 6.
    daily().setChapterDayCount(daily().time_limit() - 1);
    endDayOnTheMap();
    driver->step(60);
    EXPECT_EQ(line(), "約束の時間だな･･･");
}

TEST_F(MapDayEndTest, WithItemsInTheBagTheQuestionComesFirst) {
    addToBag(main().pro->objectDataTemplates[1]);
    endDayOnTheMap();
    ASSERT_TRUE(map().dayEnd.endcheck_pop && map().dayEnd.endcheck_pop->isStart);
    driver->step(12);
    // A no leads to the ledger within one frame, without the closing line that an empty bag
    // brings.
    tap("DayEndCheck.dialog._in.cancel_btn");
    driver->step();
    EXPECT_FALSE(daily().isDayEndCheck);
    EXPECT_TRUE(map().dayEnd.dayResult_pop && map().dayEnd.dayResult_pop->isStart) << "no closing line after a no";
    EXPECT_FALSE(driver->isVisible("MapScene.textLayer.talkDialog"));
}

TEST_F(MapDayEndTest, AYesToTheQuestionGoesToTheOffice) {
    addToBag(main().pro->objectDataTemplates[1]);
    endDayOnTheMap();
    driver->step(12);
    tap("DayEndCheck.dialog._in.done_btn");
    driver->step();
    // Only the target is checked, since it is set a frame after the tap while the change itself is
    // still under way. The question is marked as answered after a yes just as after a no.
    EXPECT_EQ(scenes().targetClass(), sceneClass<AppraiseScene>);
    EXPECT_FALSE(daily().isDayEndCheck);
}

TEST_F(MapDayEndTest, ASuspendDuringTheDayBreakOrTheLedgerResumesOnTheSamePopup) {
    // The ledger waits for its close; away for a minute and back, it still waits, and then ends the day.
    endDayOnTheMap();
    driver->step(60);
    tap("MapScene.textLayer.talkDialog");
    ASSERT_TRUE(stepUntil([&] { return map().dayEnd.dayResult_pop && map().dayEnd.dayResult_pop->isStart; }));
    driver->step(DayEnd::WAIT_FRAME);
    rt::MovieClip& card = map().dayEnd.dayResult_pop->child("animation.card");
    ASSERT_EQ(card.currentFrame(), DayEnd::WAIT_FRAME);
    driver->deactivate();
    driver->step();
    // A whole minute goes by at once while the game is inactive. A card that followed the time
    // passed would move on, so its frame is compared again after the return.
    driver->advance(60'000);
    driver->activate();
    driver->step(5);
    EXPECT_TRUE(map().dayEnd.dayResult_pop->isStart);
    EXPECT_EQ(card.currentFrame(), DayEnd::WAIT_FRAME);
    // The ledger has been shown but the day is not counted yet; that happens only after its close
    // button.
    EXPECT_EQ(daily().chapterDayCount(), 0);
    tap("DayEnd.animation.card.close_btn");
    driver->step(30);
    finishSceneChange();
    EXPECT_EQ(daily().chapterDayCount(), 1);

    // The next morning's day break stops where it was while the game is away, and plays on to its end after.
    ASSERT_TRUE(map().daybreak_pop);
    ASSERT_TRUE(stepUntil([&] { return map().daybreak_pop->isStart; }));
    driver->step(40);
    rt::MovieClip& animation = map().daybreak_pop->child("animation");
    const int frame = animation.currentFrame();
    driver->deactivate();
    driver->step(10);
    driver->advance(60'000);
    driver->activate();
    EXPECT_TRUE(map().daybreak_pop->isStart);
    // One frame of play is allowed around the switch. More would mean that the animation ran on
    // while the game was away.
    EXPECT_LE(animation.currentFrame(), frame + 1);
    ASSERT_TRUE(stepUntil([&] { return map().daybreak_pop->isEnd; }));
    EXPECT_EQ(animation.currentFrame(), DayBreak::LAST_FRAME);
}

TEST_F(MapTest, WhatTheClosingCurtainGetsReadyForIsWhatTheBuildOpens) {
    // The cases stand in order of precedence: the opening goes before all else, and a bad end wins
    // over a day break due at the same time. For the chapter's story the two names differ, because
    // the connector opens on the map while the player is what gets read ahead.
    const struct {
        const char* start;
        int opening;
        int targetsMet;
        bool badEnd;
        bool dayBreak;
        int storyDue;
        const char* reads;  ///< the one of the players read ahead
        const char* opens;
    } cases[] = {
        {"the opening", 0, 0, false, true, IFStoryPlayer::TYPE_OP, "StoryPlayer", "StoryPlayer"},
        {"the chapter's story", 1, 0b11, false, true, IFStoryPlayer::TYPE_STORY, "StoryPlayer", "StoryConnector"},
        {"the bad end", 1, 0, true, true, 0, "BadEndPlayer", "BadEndPlayer"},
        {"the day break", 1, 0, false, true, 0, "DayBreak", "DayBreak"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.start);
        daily().setOpFlg(each.opening);
        daily().setChapterMissionTasseiFlg(each.targetsMet);
        daily().isBadEnd = each.badEnd;
        daily().isDayBreak = each.dayBreak;
        // A due value of 0 means that no story is waiting, which leaves the choice between the bad
        // end and the day break.
        EXPECT_EQ(ExtendBasicScene::storyDue(daily(), *main().pro), each.storyDue);
        rt::AssetPrefetch prefetch(runtime->assets(), MapScene::NAME);
        MapScene::getReady(prefetch);
        // run answers true while work is left, so the empty loop carries the reading to its end.
        while (prefetch.run(1000)) {
        }
        // The map that opens next decides from the same flags, so clearing one here would make it
        // open something else.
        EXPECT_EQ(daily().isDayBreak, each.dayBreak) << "getting ready changes nothing";
        for (const std::string_view player : {"StoryPlayer", "BadEndPlayer", "DayBreak"}) {
            EXPECT_EQ(prefetch.reads(player), player == each.reads) << player;
        }

        go(sceneClass<MapScene>);
        EXPECT_NE(driver->find(each.opens), nullptr);
        // Leaves the map, so that the next case enters it anew with its own flags.
        go(sceneClass<GomiScene>);
    }
}

TEST_F(MapTest, ABadEndOnEntryShowsNeitherTheDayBreakNorTheFlyer) {
    daily().isBadEnd = true;
    daily().isDayBreak = true;
    daily().isFlyerCheck = true;
    // The factor makes a flyer due as well, so all three compete for the entry and only the bad
    // end may show.
    daily().SALE_KEISU[1] = 0.8;
    go(sceneClass<MapScene>);
    settle();
    EXPECT_TRUE(driver->isVisible("BadEndPlayer"));
    EXPECT_FALSE(map().daybreak_pop);
    EXPECT_FALSE(map().flyer);
}

}  // namespace
