/*
 * Runs the town map: it opens whatever the day begins with, lets the player pick a place, plays
 * the journey there and takes over when the day ends. The constructor lays out the icons and
 * prepares the opening tween, and _start() plays it. After that play_loop() runs my_loop(), where
 * taps recorded as flags become a journey through onAreaTap() and idou(), or dayend_loop() once
 * dayEndMode is set. During a journey idou_step leads and idouLoop() alone decides when the scene
 * changes. frameEnd() drops the taps of each frame.
 */
#include "town/MapScene.h"

#include <algorithm>
#include <array>

#include "appraisal/AppraiseScene.h"
#include "media/BitmapDataMaster.h"
#include "media/PLAYERTextLayer.h"
#include "media/SoundMaster.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "parts/SceneBars.h"
#include "platform/asset/AssetPrefetch.h"
#include "shell/IFStoryPlayer.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/ChapterMission.h"
#include "state/DailyData.h"
#include "state/GameEvent.h"
#include "state/ItemInventory.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "story/BadEndPlayer.h"
#include "story/DayBreak.h"
#include "story/SaleFlyer.h"
#include "town/GomiScene.h"
#include "town/TownScene.h"

namespace {

constexpr int LOCKED_FRAME = 10;
constexpr int GOMI_FRAME = 6;
constexpr rt::Point MAP_TARGET{320, 580};
constexpr rt::Point MARKER_OFFSET{90, 30};
// All three bits must be set before tutorialCheck() stops pointing at the first area.
constexpr int FIRST_DAY_BITS =
    TutorialFlags::HOW_TO_COMMAND1 | TutorialFlags::HOW_TO_SELL | TutorialFlags::HOW_TO_TAVRIN;

}  // namespace

MapScene::MapScene() : ExtendBasicScene(NAME) {
    main->nowScene = sceneClass<MapScene>;
    TownScene::LAST_SHOP_POSITION = 0;
    popContainer = &child("popContainer");
    registOverPopContainer(*popContainer);
    // The order matters: setUpIcons() needs the footer from addBars(), and placeMarker() needs
    // map_ from setUpIcons().
    addBars();
    setUpMovePanel();
    setUpIcons();
    buildStartupTween(placeMarker());
    setUpCovers();
    openDayStart();
}

void MapScene::getReady(rt::AssetPrefetch& prefetch) {
    SceneBars::getReady(prefetch);
    // And what the day's start opens over the map, as the build opens it: the story, else the bad end, else the day
    // break with its letter and the picture of the target it names.
    const Main* main = Main::getInstance();
    // This is static and may run before the game's state is there; then only the bars are
    // prepared.
    if (!main || !main->manager || !main->manager->daily || !main->pro) return;
    const DailyData& day = *main->manager->daily;
    const Pro& pro = *main->pro;
    const ChapterMission* mission = pro.getChapterMissionData(day.chapter());
    if (const int story = storyDue(day, pro)) {
        prefetch.addClip("StoryPlayer");
        // The opening story, or a chapter without mission data, uses pattern 0; other stories use
        // the mission's own.
        const int pattern = story == IFStoryPlayer::TYPE_OP || !mission ? 0 : mission->moviePattern;
        prefetch.addClip("Pattern_" + std::to_string(pattern));
    } else if (day.isBadEnd) {
        prefetch.addClip("BadEndPlayer");
        if (mission) prefetch.addClip("BadEnd_" + std::to_string(mission->badPattern));
    } else if (day.isDayBreak) {
        prefetch.addClip("DayBreak");
        // Without a target there is no picture to fetch, but the day break clip is already on the
        // list.
        if (!mission || mission->targets.empty()) return;
        const int imageNo = mission->targets.front()->imageNo;
        // imageNo is captured by value because the lambda can run after this function has
        // returned.
        prefetch.add(BitmapDataMaster::ahead(
            [imageNo](BitmapDataMaster& pictures) -> PictureFrames { return {pictures.getItemThumbnail(imageNo)}; }));
    }
}

void MapScene::addBars() {
    const SceneBars bars = SceneBars::add(*this, child("bars"));
    _my_clock_mc = bars.clock;
    header = bars.header;
    footer = bars.footer;
}

void MapScene::setUpMovePanel() {
    const double raise = main->pro->displayDifferHeight / 2.0;
    idou_mc = &child("idou_mc");
    idou_mc->gotoAndStop(1);
    idou_mc->setVisible(false);
    idou_mc->mouseEnabled = false;
    idou_mc->mouseChildren = false;
    MY_BGM = SoundMaster::BGM_MAP;
    isAutoBanner = true;
    main->ad_footer.api()._reload_sec_over();
    child("help_btn").setY(child("help_btn").y() - raise);
    idou_mc->setY(idou_mc->y() - raise);
}

void MapScene::setUpIcons() {
    map_ = &child("map");
    const DailyData& daily = *manager->daily;
    drawLocks();
    for (int key : {1, 2, 3, 4, 5, KEY_GOMI}) {
        rt::MovieClip& group = icon(key);
        rt::MovieClip& iconMc = group.child("icon_mc");
        // Icons start squashed and hidden and name plates transparent; these are the states from
        // which buildStartupTween() unfolds them.
        iconMc.setScaleY(0.05);
        iconMc.setVisible(false);
        rt::MovieClip& plate = group.child("name_mc");
        plate.setVisible(false);
        plate.setAlpha(0);
        group.child("saleMC").setVisible(false);
        group.child("card_mc").setVisible(false);
    }
    icon(KEY_GOMI).child("icon_mc").gotoAndStop(GOMI_FRAME);
    icon(KEY_GOMI).child("name_mc").gotoAndStop(GOMI_FRAME);
    icon(KEY_GOMI).child("card_mc").setVisible(daily.gomi_bought_flg() == 0);
    // The map takes the footer's back button away.
    footer->bar()->child("back_btn").setVisible(false);
}

double MapScene::placeMarker() {
    rt::MovieClip& marker = map_->child("player");
    marker.mouseEnabled = false;
    marker.mouseChildren = false;
    // The marker goes beside the place the player came from. The range check keeps icon() from
    // being asked for an area that does not exist; if neither case fits, the marker stays where
    // the clip has it.
    if (TownScene::LOAD_AREA >= 1 && TownScene::LOAD_AREA <= Pro::AREA_COUNT &&
        main->fromScene == sceneClass<TownScene>) {
        placeBeside(marker, icon(TownScene::LOAD_AREA));
    } else if (main->fromScene == sceneClass<GomiScene>) {
        placeBeside(marker, icon(KEY_GOMI));
    }
    // Returns the height at which the marker is to rest, after lifting it out of sight. A marker
    // at 400 is moved to 300 with alpha 0, and 400 goes to the tween that drops it back.
    const double markerY = marker.y();
    marker.setY(markerY - 100);
    marker.setAlpha(0);
    return markerY;
}

void MapScene::buildStartupTween(double markerY) {
    using namespace rt::tween;
    rt::MovieClip& marker = map_->child("player");
    std::vector<rt::TweenPtr> unfold;
    std::vector<rt::TweenPtr> names;
    double delay = 0;
    for (int key : {1, 2, 3, 4, 5, KEY_GOMI}) {
        rt::MovieClip& iconMc = icon(key).child("icon_mc");
        unfold.push_back(
            serial({wait(delay), set(iconMc, {.visible = true}), to(iconMc, {.scaleY = 1}, 0.6, rt::ease::backOut)}));
        rt::MovieClip& plate = icon(key).child("name_mc");
        names.push_back(serial({set(plate, {.visible = true}), to(plate, {.alpha = 1}, 0.3)}));
        // Each icon starts 0.05 s after the one before, so the sixth starts at 0.25 s and is done
        // at 0.85 s. The marker lands at 1.35 s, and the names fade in from 1.65 s.
        delay += 0.05;
    }
    unfold.push_back(serial({wait(0.75), to(marker, {.y = markerY, .alpha = 1}, 0.6, rt::ease::bounceOut)}));
    startupTween = serial({parallel(std::move(unfold)), wait(0.3), parallel(std::move(names))});
}

void MapScene::setUpCovers() {
    kuro = &child<rt::DisplayObject>("kuro");
    kuro->setVisible(false);
    kuro->mouseEnabled = false;
    textLayer = &child<PLAYERTextLayer>("textLayer");
    textLayer->_stop();
}

void MapScene::openDayStart() {
    // At most one opening is played: a story comes before the bad end, and the bad end before the
    // day break.
    if (storyCheck()) return;
    DailyData& day = *manager->daily;
    if (day.isBadEnd) {
        auto_start_flgs |= BADEND_PLAY;
        ensurePop(badendPlayer).setup(day.chapter());
        callPop(*badendPlayer);
    } else if (day.isDayBreak) {
        // Cleared at once so that building the map again on the same day does not repeat the day
        // break.
        day.isDayBreak = false;
        ensurePop(daybreak_pop).setup(*main->pro->getChapterMissionData(day.chapter()));
        // The popup covers the map from the first frame, but it is started only when my_loop()
        // sees DAYBREAK_PLAY.
        daybreak_pop->setVisible(true);
        daybreak_pop->setPosition(0, 0);
        auto_start_flgs |= DAYBREAK_PLAY;
    }
}

rt::MovieClip& MapScene::icon(int key) {
    return map_->child(key == KEY_GOMI ? std::string("gomi") : "area_" + std::to_string(key));
}

void MapScene::placeBeside(rt::DisplayObject& marker, const rt::DisplayObject& target) {
    marker.setPosition(target.x() + MARKER_OFFSET.x, target.y() + MARKER_OFFSET.y);
}

void MapScene::drawLocks() {
    const int announced = manager->daily->area_open_notify_flg();
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        // Area 1 is never drawn locked. The others follow the announced bits, while onAreaTap()
        // asks area_kaihou_flgs, so the picture and the access come from two separate records.
        const bool locked = area != 1 && !(announced & static_cast<int>(Pro::BIT_MASK[area]));
        const int frame = locked ? LOCKED_FRAME : area;
        icon(area).child("icon_mc").gotoAndStop(frame);
        icon(area).child("name_mc").gotoAndStop(frame);
    }
}

void MapScene::_start() {
    // The opening story brings its own music.
    if (storyPlayer && storyPlayer->isStart) MY_BGM.clear();
    ExtendBasicScene::_start();
    // The bad end was opened behind the curtain; this second start plays its movie from the beginning, over the
    // scene's music.
    if ((auto_start_flgs & BADEND_PLAY) && badendPlayer) badendPlayer->_start();
    // While a story is waiting, the icons stay folded and the opening tween is not played here.
    if (isStoryStandby()) return;
    startupTween->play();
    footer->playStartupTween();
    if (auto_start_flgs & DAYBREAK_PLAY) {
        // The day break hides the map, so the tween jumps to its end and the icons are already
        // unfolded when the popup goes.
        startupTween->skip();
        footer->skipStartupTween();
    }
}

void MapScene::play_loop() {
    gameFrame([this] { return dayEndMode ? dayend_loop() : my_loop(); });
}

bool MapScene::textLayerLoop() {
    textLayer->play_loop();
    // A finished line is stopped before the activity is reported, so the caller can go on in the
    // same frame if nothing else is showing.
    if (textLayer->isCallNext()) textLayer->_stop();
    return textLayer->isActive();
}

// The order of the checks is the order of priority: the bad end, a running journey, open popups,
// the player's line, the day's end, and only then hints and taps. A check that returns true holds
// back all those below it.
bool MapScene::my_loop() {
    if (isAdvertShowing()) return false;
    if (auto_start_flgs & BADEND_PLAY) {
        if (badendPlayer) badendPlayer->play_loop();
        return true;
    }
    if (idou_step != IDOU_NONE) return idouLoop();
    if (daybreak_pop && daybreak_pop->isStart) {
        daybreak_pop->play_loop();
        return true;
    }
    if (flyer) {
        flyer->play_loop();
        if (flyer->isStart) return true;
    }
    if (pop_loop()) return true;
    footer->play_loop();
    if (auto_start_flgs & DAYBREAK_PLAY) {
        // Cleared before the call so that the day break is started once.
        auto_start_flgs &= ~DAYBREAK_PLAY;
        callPop(*daybreak_pop);
        return true;
    }
    if (textLayerLoop()) return true;
    if (manager->daily->isDayEnd) {
        // From the next frame on, play_loop() runs dayend_loop() in place of this loop.
        dayEndMode = true;
        // The day-end loop leaves the header alone: show the day's last money, a job's pay among it, now.
        header->load();
        return true;
    }
    if (isSaleCheck) {
        saleCheck();
        if (flyer && flyer->isStart) return true;
    }
    tutorialCheck();
    if (idle_auto_pop_check()) return true;
    _my_clock_mc->play_loop();
    if (footer->onButtonHandler() || header->onButtonHandler()) return true;
    if (_area_btn_flg) {
        onAreaTap(_area_btn_flg);
        return true;
    }
    if (_help_btn_flg) {
        SoundMaster::playSE(SoundMaster::SE_CLICK);
        pm->callHelp(0);
        return true;
    }
    return false;
}

// Marks every open area whose SALE_KEISU is below 1, but the flyer names only the lowest-numbered
// one. With 0.8 in areas 2 and 4, both icons get the sign and the flyer is set up for area 2.
void MapScene::saleCheck() {
    isSaleCheck = false;
    DailyData& daily = *manager->daily;
    int first = 0;
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) {
        const bool sale = daily.SALE_KEISU[area] < 1 && daily.area_kaihou_flgs[area];
        icon(area).child("saleMC").setVisible(sale);
        if (sale && !first) first = area;
    }
    // Without a sale isFlyerCheck stays set; it is used up only when a flyer is really shown.
    if (first && daily.isFlyerCheck) {
        daily.isFlyerCheck = false;
        ensurePop(flyer).setup(first, daily.SALE_KEISU[first]);
        callPop(*flyer);
    }
}

void MapScene::tutorialCheck() {
    if (tutorial_completed) return;
    tutorial_completed = true;
    const int bits = manager->flags->tutorialFlg();
    // A partly finished set counts as unfinished: with two of the three bits the hint still
    // appears.
    if ((bits & FIRST_DAY_BITS) == FIRST_DAY_BITS) return;
    called_tutorial_flgs = FIRST_DAY_BITS;
    TUTORIAL_PHASE = FIRST_DAY_BITS;
    setAssist("スラム街へ向かいましょう", icon(1));
}

bool MapScene::idle_auto_pop_check() {
    if (ExtendBasicScene::idle_auto_pop_check()) return true;
    if (caution_checked) return false;
    const int bits = manager->flags->tutorialFlg();
    if (manager->daily->area_kaihou_flgs[2] && !(bits & TutorialFlags::VIEW_CAUTION_FOR_NEW_AREA)) {
        // Set only when the notice is opened, so the check goes on each idle frame until area 2 is
        // open.
        caution_checked = true;
        pm->callCautionNewAreaPop();
        return true;
    }
    return false;
}

void MapScene::onAreaTap(int key) {
    DailyData& daily = *manager->daily;
    if (key == KEY_GOMI) {
        // During the tutorial the dump cannot be chosen, which keeps the player on the way to the
        // area pointed out.
        if (TUTORIAL_PHASE) return;
        // Going back to the place just left is free; another destination costs JOURNEY_MINUTES.
        idouTime = main->fromScene == sceneClass<GomiScene> ? 0 : JOURNEY_MINUTES;
        registNextScene = sceneClass<GomiScene>;
    } else {
        if (!daily.area_kaihou_flgs[key]) {
            SoundMaster::playSE(SoundMaster::SE_CANCEL);
            return;
        }
        // The area alone is not enough: after a visit to the dump LOAD_AREA can still equal key,
        // yet the trip costs time because the player did not come from the street.
        if (TownScene::LOAD_AREA != key || main->fromScene != sceneClass<TownScene>) {
            TownScene::LOAD_AREA = key;
            idouTime = JOURNEY_MINUTES;
        } else {
            idouTime = 0;
        }
        registNextScene = sceneClass<TownScene>;
    }
    idou(key);
}

// Works out how far to move the map so that the target ends near MAP_TARGET when zoomed. It
// measures the target at scale 1 and at ZOOM, then puts the old scale back before anything is
// drawn. If x is 200 at scale 1 and 300 at ZOOM, the shift is (200 - 300) + (320 - 300) = -80.
// Only x is clamped, to SHIFT_LIMIT_X either way.
rt::Point MapScene::zoomShift(const rt::DisplayObject& target) const {
    rt::MovieClip& map = *map_;
    const double scaleX = map.scaleX(), scaleY = map.scaleY();
    map.setScaleX(1);
    map.setScaleY(1);
    const rt::Point p1 = target.localToGlobal({});
    map.setScaleX(ZOOM);
    map.setScaleY(ZOOM);
    const rt::Point p15 = target.localToGlobal({});
    map.setScaleX(scaleX);
    map.setScaleY(scaleY);
    const double x = (p1.x - p15.x) + (MAP_TARGET.x - p15.x);
    const double y = (p1.y - p15.y) + (MAP_TARGET.y - p15.y);
    return {std::clamp(x, -SHIFT_LIMIT_X, SHIFT_LIMIT_X), y};
}

void MapScene::idou(int key) {
    using namespace rt::tween;
    stopTutorial();
    rt::MovieClip& target = icon(key);
    // A free trip skips the zoom, the walking panel and the clock, and only fades to black before
    // leaving.
    if (idouTime == 0) {
        kuro->setVisible(true);
        blackoutTween = to(*kuro, {.alpha = 1}, 0.6);
        blackoutTween->play();
        idou_step = IDOU_FREE;
        return;
    }
    const rt::Point shift = zoomShift(target);
    rt::MovieClip& map = *map_;
    mapZoomTween = to(map, {.x = map.x() + shift.x, .y = map.y() + shift.y, .scaleX = ZOOM, .scaleY = ZOOM},
                      ZOOM_SECONDS, rt::ease::quadIn);
    mapZoomTween->play();
    rt::MovieClip& marker = map_->child("player");
    const rt::Point landing{target.x() + MARKER_OFFSET.x, target.y() + MARKER_OFFSET.y};
    auto hop =
        serial({to(marker, {.y = marker.y() - 50, .alpha = 0}, 0.3), set(marker, {.x = landing.x, .y = landing.y})});
    hop->play();
    _my_clock_mc->noticeShutdown();
    idou_mc->setVisible(true);
    rt::MovieClip& inner = idou_mc->child("idou");
    inner.gotoAndStop(1);
    inner.child("arrow").play();
    idou_mc->gotoAndPlay(2);
    idou_step = IDOU_INTRO;
}

bool MapScene::idouLoop() {
    using namespace rt::tween;
    rt::MovieClip& inner = idou_mc->child("idou");
    // The panel's intro must reach its last frame before the walk starts and the time is charged.
    if (idou_step == IDOU_INTRO && idou_mc->currentFrame() == idou_mc->totalFrames()) {
        inner.gotoAndPlay(1);
        SoundMaster::playSE(SoundMaster::SE_SCENECHANGE);
        // The walk's frame count goes along with the minutes, tying the clock's advance to the
        // length of the clip.
        advanceTime(idouTime, inner.totalFrames());
        idou_step = IDOU_SHIFT;
    } else if (idou_step == IDOU_SHIFT && inner.currentFrame() == inner.totalFrames()) {
        rt::MovieClip& marker = map_->child("player");
        // The marker reappears while sinking 30 below its landing point: for an icon at y 200 it
        // goes from 230 to 260.
        auto drop = to(marker, {.y = marker.y() + 30, .alpha = 1}, 0.3);
        drop->play();
        kuro->setVisible(true);
        blackoutTween = serial({wait(0.3), to(*kuro, {.alpha = 1}, 0.6)});
        blackoutTween->play();
        idou_step = IDOU_LEAVE;
    } else if (idou_step == IDOU_LEAVE || idou_step == IDOU_FREE) {
        // The scene changes only when zoom, blackout and time shift are all over. On a free trip
        // mapZoomTween may be null, hence the check.
        const bool moving = (mapZoomTween && mapZoomTween->isPlaying()) ||
                            (blackoutTween && blackoutTween->isPlaying()) || isTimeShifting();
        if (!moving && registNextScene) {
            // exchange() empties registNextScene, so later frames spent in this step do not ask
            // for the change again.
            main->sceneController->toScene(std::exchange(registNextScene, nullptr));
        }
    }
    return true;
}

bool MapScene::dayend_loop() {
    // The day's end moves on only when no popup is open and the player's line is gone, so a line
    // spoken by one step is read before the next step runs.
    if (pop_loop()) return true;
    if (textLayerLoop()) return true;
    dayEnd.step(*this, *manager->daily, [this](const std::string& line) { say(line); });
    return true;
}

void MapScene::say(const std::string& text) {
    textLayer->playText(text);
}

void MapScene::frameEnd() {
    ExtendBasicScene::frameEnd();
    header->frameEnd();
    footer->frameEnd();
    _my_clock_mc->frameEnd();
    textLayer->frameEnd();
    // Taps live for one frame; those made while a popup or a journey holds the loop are forgotten.
    _area_btn_flg = 0;
    _help_btn_flg = false;
}

void MapScene::addEvent() {
    ExtendBasicScene::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    for (int key : {1, 2, 3, 4, 5, KEY_GOMI}) {
        clicks.addEventListener(icon(key), {this, [this, key] {
                                                // The first icon tapped in a frame wins, so two
                                                // touches cannot start two journeys.
                                                if (!_area_btn_flg) _area_btn_flg = key;
                                            }});
    }
    clicks.addEventListener(child("help_btn"), {this, [this] { _help_btn_flg = true; }});
    _my_clock_mc->addEvents();
    manager->addEventListener(GameEvent::CLOSE_UNLOCK_MAP_POP, {this, &MapScene::onUnlockClosed});
}

void MapScene::removeEvent() {
    ExtendBasicScene::removeEvent();
    if (_my_clock_mc) _my_clock_mc->removeEvents();
    if (manager) manager->removeEventListener(GameEvent::CLOSE_UNLOCK_MAP_POP, {this, &MapScene::onUnlockClosed});
}

void MapScene::_delete() {
    // A repeated call ends here, before the pointers below are used again.
    if (!main) return;
    SceneBars::remove(_my_clock_mc, header, footer);
    if (textLayer) textLayer->_remove();
    textLayer = nullptr;
    // These point at clips inside the scene and are only let go, whereas resetting the tweens and
    // popups drops this scene's share in them.
    map_ = idou_mc = nullptr;
    kuro = nullptr;
    mapZoomTween = blackoutTween = startupTween = nullptr;
    daybreak_pop = nullptr;
    flyer = nullptr;
    // Assigning a fresh value releases both day-end popups and sets end_step back to 0.
    dayEnd = {};
    badendPlayer = nullptr;
    ExtendBasicScene::_delete();
}
