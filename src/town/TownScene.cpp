/*
 * Runs a district's street, one decision per frame. The constructor builds the view for LOAD_AREA,
 * _start() plays the entrance, and play_loop() then runs either my_loop() or, once the day is
 * over, dayend_loop(). Both go down a fixed order of popups, spoken lines and notices, and return
 * as soon as one of them needs the frame. Taps on doors and people are only latched by their
 * handlers; ownTaps() answers them when nothing more urgent is left, and frameEnd() clears them. A
 * talk sets missionTasseiCheckFlg, which makes later frames look for finished orders.
 */
#include "town/TownScene.h"

#include <algorithm>

#include "appraisal/AppraiseScene.h"
#include "media/BitmapDataMaster.h"
#include "media/NPCTextLayer.h"
#include "media/PLAYERTextLayer.h"
#include "media/SoundMaster.h"
#include "parts/Clock.h"
#include "parts/Footer.h"
#include "parts/Header.h"
#include "parts/SceneBars.h"
#include "platform/asset/AssetPrefetch.h"
#include "platform/event/Event.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "shell/SceneController.h"
#include "state/AlbeitData.h"
#include "state/ItemInventory.h"
#include "state/MyArchives.h"
#include "state/NPCData.h"
#include "state/Pro.h"
#include "state/StatusManager.h"
#include "state/TutorialFlags.h"
#include "story/AlbeitCheck.h"
#include "town/Area_1.h"
#include "town/Area_2.h"
#include "town/Area_3.h"
#include "town/Area_4.h"
#include "town/Area_5.h"
#include "town/MapScene.h"
#include "town/NPC_MC.h"
#include "town/ShopScene.h"

namespace {

constexpr double VIEW_X = 320;
constexpr double VIEW_Y = 580;
// The name plate slides between these two x positions during the entrance, fading in as it goes.
constexpr double PLATE_FROM_X = -93;
constexpr double PLATE_TO_X = 90;
// The office shares _shop_btn_flg with the shops, whose keys are 1 to 3, so its key has to lie
// outside that range.
constexpr int KEY_OFFICE = 99;

std::shared_ptr<AbstructArea> createArea(int area) {
    switch (area) {
        case 1:
            return std::make_shared<Area_1>();
        case 2:
            return std::make_shared<Area_2>();
        case 3:
            return std::make_shared<Area_3>();
        case 4:
            return std::make_shared<Area_4>();
        // Takes district 5 and anything unlisted; the caller clamps the number first.
        default:
            return std::make_shared<Area_5>();
    }
}

}  // namespace

void TownScene::getReady(rt::AssetPrefetch& prefetch) {
    // Clamped just as in the constructor, so the clip fetched here is the one the scene will ask
    // for, even when LOAD_AREA is out of range.
    const int area = std::clamp(LOAD_AREA, 1, Pro::AREA_COUNT);
    prefetch.addClip("Area_" + std::to_string(area));
    const Main* main = Main::getInstance();
    if (!main || !main->manager) return;
    // The people's portraits, as the street asks for them: each takes a few milliseconds to paint.
    for (int slot = 1; slot <= 3; ++slot) {
        if (const NPCData* data = main->pro->NPC_AREA_Master[area][slot]) {
            // The job copies the picture's number rather than keeping the pointer to the person's
            // data.
            prefetch.add(
                BitmapDataMaster::ahead([imageNo = data->imageNo](BitmapDataMaster& pictures) -> PictureFrames {
                    return {pictures.getNPCImage(imageNo)};
                }));
        }
    }
    prefetch.add(BitmapDataMaster::ahead(
        [name = AbstructArea::albeitPortrait(main->manager->daily->chapter())](
            BitmapDataMaster& pictures) -> PictureFrames { return {pictures.getBitmapData(name)}; }));
    // Past the last chapter the door opens on an ending, whose people take their milliseconds to paint as well.
    if (main->manager->daily->chapter() > Pro::LAST_CHAPTER) {
        prefetch.addClip("EndingResult");
        // The choice between the two endings must match the one in ownTaps(), or the wrong clip
        // would be fetched.
        prefetch.addClip("Ending_" + std::to_string(main->manager->archives->isAllCompletes() ? 2 : 1));
    }
}

TownScene::TownScene() : ExtendBasicScene(NAME) {
    main->nowScene = sceneClass<TownScene>;
    popContainer = &child("popContainer");
    registOverPopContainer(*popContainer);

    const SceneBars bars = SceneBars::add(*this, child("bars"));
    _my_clock_mc = bars.clock;
    header = bars.header;
    footer = bars.footer;
    header->clip()->child("retry_btn").setVisible(false);

    // Out of range, the district is taken as the nearest one, so no table is read outside it.
    LOAD_AREA = std::clamp(LOAD_AREA, 1, Pro::AREA_COUNT);
    MY_BGM = SoundMaster::getAreaBGM(LOAD_AREA);
    isAutoBanner = true;
    main->ad_footer.api()._reload_sec_over();
    footer->backScene = sceneClass<MapScene>;

    textLayer = &child<NPCTextLayer>("textLayer");
    textLayer->_stop();
    townContainer = &child("townContainer");
    townContainer->removeChildren();

    // The container keeps the view alive after this local pointer is gone; town_mc is only a plain
    // pointer to it. Chapter and player position are given to the view before it is added, and its
    // people are set once it knows the scene.
    const std::shared_ptr<AbstructArea> view = createArea(LOAD_AREA);
    view->setChapterLv(manager->daily->chapter());
    view->setPlayerShokiPosition(LAST_SHOP_POSITION);
    shu_pos = LAST_SHOP_POSITION;
    registIFEventListener(*view);
    townContainer->addChild(view);
    town_mc = view.get();
    town_mc->scene = this;
    town_mc->setPosition(VIEW_X, VIEW_Y);
    // The street starts at VIEW_ZOOM, and the entrance in _start() brings it to scale 1.
    town_mc->setScaleX(VIEW_ZOOM);
    town_mc->setScaleY(VIEW_ZOOM);
    town_mc->setNPCData();

    area_name_mc = &child("area_name_mc");
    area_name_mc->mouseEnabled = false;
    area_name_mc->mouseChildren = false;
    area_name_mc->child("moji").gotoAndStop(LOAD_AREA);
    area_name_mc->setVisible(false);
    area_name_mc->setAlpha(0);
    area_name_mc->setX(PLATE_FROM_X);
    // Moves the plate up by half the display's height difference: a difference of 100 raises it by
    // 50.
    area_name_mc->setY(area_name_mc->y() - main->pro->displayDifferHeight / 2.0);
    kuro = &child<rt::DisplayObject>("kuro");
    kuro->mouseEnabled = false;

    main->fromScene = sceneClass<TownScene>;
    town_mc->checkSales();
}

void TownScene::_start() {
    ExtendBasicScene::_start();
    footer->playStartupTween();
    tutorialCheck();
    // Has to follow tutorialCheck(), which chooses the phase. During a lesson the people and the
    // part-time job are switched off, so the street offers only what is being taught.
    if (TUTORIAL_PHASE) {
        for (int slot = 1; slot <= 3; ++slot) town_mc->npc[slot]->isActive = false;
        town_mc->albeit->setVisible(false);
        town_mc->albeitActive = false;
    }
    using namespace rt::tween;
    rt::DisplayObject& cover = *kuro;
    // Three stages in a row: the cover fades while the street zooms, both in 0.8; then the
    // characters drop in; then the bubbles, signs and name plate appear together. my_loop() lets
    // nothing else run until the last has finished.
    startupTween =
        serial({parallel({serial({to(cover, {.alpha = 0}, 0.8), set(cover, {.visible = false})}),
                          to(*town_mc, {.scaleX = 1, .scaleY = 1}, 0.8)}),
                town_mc->getCharFallTween(),
                parallel({town_mc->getFukidashiAndKanbanTween(),
                          serial({set(*area_name_mc, {.visible = true}),
                                  to(*area_name_mc, {.x = PLATE_TO_X, .alpha = 1}, 0.6, rt::ease::circOut)})})});
    startupTween->play();
    step = 0;
}

// Picks the first lesson not yet learned whose condition holds: selling needs something in the
// bag, and the examination lesson an unknown item. With the first two learned and no unknown item
// in the bag, no phase is set. A phase also closes the way back, so the player cannot leave the
// lesson through the footer.
void TownScene::tutorialCheck() {
    const int bits = manager->flags->tutorialFlg();
    const ItemInventory& bag = *manager->daily->inventory;
    if (!(bits & TutorialFlags::HOW_TO_COMMAND1)) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_COMMAND1;
    } else if (!(bits & TutorialFlags::HOW_TO_SELL) && bag.length() > 0) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_SELL;
    } else if (!(bits & TutorialFlags::HOW_TO_TAVRIN) && bag.unknownItems() > 0) {
        TUTORIAL_PHASE = TutorialFlags::HOW_TO_TAVRIN;
    }
    if (TUTORIAL_PHASE) footer->ACTIVATE_BUTTON_BACK = false;
}

void TownScene::tutorial_loop() {
    // The step is raised at once, so the hint is placed a single time and not again on each frame.
    if (!TUTORIAL_PHASE || TUTORIAL_STEP) return;
    TUTORIAL_STEP = 1;
    if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1) {
        setAssist("お店に入ってみよう", town_mc->view().child("shop_1"), false, 0, 180);
    } else {
        setAssist("鑑定所に行ってみよう", town_mc->view().child("tavrin"));
    }
}

void TownScene::play_loop() {
    gameFrame([this] { return dayEndMode ? dayend_loop() : my_loop(); });
}

// Returns true while a line holds the street. A person's line goes first, then waiting notices,
// then the player's own words, so they never talk over each other.
bool TownScene::textLayersLoop() {
    textLayer->play_loop();
    if (textLayer->isCallNext()) textLayer->_stop();
    if (textLayer->isActive()) return true;
    if (NPCTextLayer::isExistNotify()) {
        textLayer->playNotify();
        return true;
    }
    if (playerTextLayer) {
        playerTextLayer->play_loop();
        if (playerTextLayer->isCallNext()) playerTextLayer->_stop();
        if (playerTextLayer->isActive()) return true;
    }
    return false;
}

// The order of the checks is the order of priority, and a true return ends the frame's work.
// Moving a check changes what may interrupt what: taps come last, so they are answered only when
// no popup, line, order or day end is pending.
bool TownScene::my_loop() {
    if (isAdvertShowing()) return false;
    if (startupTween && startupTween->isPlaying()) return true;
    step = 1;
    if (pop_loop()) return true;
    footer->play_loop();
    if (albeitCheck) {
        albeitCheck->play_loop();
        if (albeitCheck->isStart) return true;
    }
    if (textLayersLoop()) return true;

    DailyData& daily = *manager->daily;
    if (!daily.notifyAddOrders.empty()) {
        // The pointer is copied out before pop_front() destroys the queue's entry. One order is
        // announced per pass, so two new orders give two popups, one after the other.
        const OrderProperty* order = daily.notifyAddOrders.front();
        daily.notifyAddOrders.pop_front();
        pm->callNotifyOrderPop(*order);
        town_mc->updateNPC();
        return true;
    }
    if (isTouchTweenPlaying()) return true;
    // Handles one finished order per pass and saves before its popup. The flag stays up until a
    // pass finds none, so two orders finished by one talk are both reported before the people are
    // refreshed.
    if (missionTasseiCheckFlg) {
        if (const auto done = daily.clientOrderClearRemoveCheck()) {
            manager->_save("オーダー達成");
            pm->callOrderTasseiPop(*done);
            return true;
        }
        missionTasseiCheckFlg = false;
        town_mc->updateNPC();
    }
    // Checked after the orders, so those completed by the day's last talk are still announced
    // before the closing begins.
    if (daily.isDayEnd) {
        dayEndMode = true;
        // The day-end loop leaves the header alone: show the day's last money, a job's pay among it, now.
        header->load();
        return true;
    }
    tutorial_loop();
    if (idle_auto_pop_check()) return true;
    _my_clock_mc->play_loop();
    if (ownTaps()) return true;
    return footer->onButtonHandler() || header->onButtonHandler();
}

// Answers at most one latched tap, with doors before people and people before the shutter. A tap
// that a lesson forbids returns false, which leaves the footer and header their turn in the same
// frame.
bool TownScene::ownTaps() {
    if (_shop_btn_flg == KEY_OFFICE) {
        if (TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1) return false;
        AppraiseScene::isTimeAdvance = shu_pos != POS_OFFICE;
        enter(sceneClass<AppraiseScene>);
        return true;
    }
    if (_shop_btn_flg >= 1 && _shop_btn_flg <= 3) {
        // In the first lesson only shop 1 opens; in the other lessons every shop stays shut, as
        // they lead to the office.
        if (TUTORIAL_PHASE && !(TUTORIAL_PHASE == TutorialFlags::HOW_TO_COMMAND1 && _shop_btn_flg == 1)) return false;
        // Must be set before enter(), together with the shop number, because the shop takes both
        // from these statics. A player at shop 2 pays no time for shop 2 but does for shop 1.
        ShopScene::isTimeAdvance = shu_pos != _shop_btn_flg;
        ShopScene::SHOP_INDEX_NO = _shop_btn_flg;
        enter(sceneClass<ShopScene>);
        return true;
    }
    if (_npc_touch_flg) {
        if (TUTORIAL_PHASE) return false;
        if (_npc_touch_flg == AbstructArea::KEY_ALBEIT) {
            touch_albeitNPC();
            shu_pos = POS_ALBEIT;
        } else {
            touch_char(_npc_touch_flg);
            // Person 2 becomes position 102, which cannot equal a shop's 1 to 3, so entering any
            // shop after a talk costs time.
            shu_pos = 100 + _npc_touch_flg;
        }
        return true;
    }
    if (_door_tap_flg) {
        if (manager->daily->chapter() > Pro::LAST_CHAPTER) {
            playEnding(manager->archives->isAllCompletes() ? 2 : 1);
        } else {
            say("シャッターが下りている･･･。");
        }
        return true;
    }
    return false;
}

void TownScene::enter(SceneClass next) {
    SoundMaster::playSE(SoundMaster::SE_SCENECHANGE);
    main->sceneController->toScene(next);
}

// Starts the talk and charges its time at the tap, not when the line is over. The order check is
// requested now as well, but my_loop() reaches it only after the tween and the line have finished.
void TownScene::touch_char(int person) {
    if (isTouchTweenPlaying()) return;
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    NPC_MC& target = *town_mc->npc[person];
    // The hop, the pause and the person's line are one step: nothing else runs until the line is queued.
    using namespace rt::tween;
    // The callback holds a reference to the person's clip, so _delete() has to stop this tween
    // when the street goes away.
    touchTween = serial({town_mc->playerJump(person), wait(TALK_DELAY), call(*this, [&target] { target.touch(); })});
    touchTween->play();
    missionTasseiCheckFlg = true;
    advanceTime(TALK_MINUTES, TALK_FRAMES);
}

void TownScene::touch_albeitNPC() {
    if (isTouchTweenPlaying()) return;
    // The popup is created on the first talk and kept for the next ones.
    if (!albeitCheck) ensurePop(albeitCheck);
    advanceTime(TALK_MINUTES, TALK_FRAMES);
    // The offer is worked out now, from the clock as it is before the talk's minutes.
    if (const AlbeitData* job = AlbeitData::getChapterAlbeitData(manager->daily->chapter())) albeitCheck->setup(*job);
    SoundMaster::playSE(SoundMaster::SE_CLICK);
    using namespace rt::tween;
    AlbeitCheck& popup = *albeitCheck;
    touchTween =
        serial({town_mc->playerJumpAlbeitNPC(), wait(TALK_DELAY), call(*this, [this, &popup] { callPop(popup); })});
    touchTween->play();
    missionTasseiCheckFlg = true;
}

// Takes the closing one step further on each frame that has no popup and no line showing. Since
// say() makes the player's layer speak, a line spoken by one step delays the next until it has
// been read. The result is true on every path, and the footer and header are never asked for taps
// here.
bool TownScene::dayend_loop() {
    if (pop_loop()) return true;
    if (playerTextLayer) {
        playerTextLayer->play_loop();
        if (playerTextLayer->isCallNext()) playerTextLayer->_stop();
        if (playerTextLayer->isActive()) return true;
    }
    dayEnd.step(*this, *manager->daily, [this](const std::string& line) { say(line); });
    return true;
}

void TownScene::say(const std::string& text) {
    // The layer is created with the first line and reused, so other code must test it for null
    // until then.
    if (!playerTextLayer) {
        playerTextLayer = std::make_shared<PLAYERTextLayer>();
        popContainer->addChild(playerTextLayer);
    }
    playerTextLayer->playText(text);
}

void TownScene::touch_shop(rt::Event& event) {
    // A later tap in the same frame replaces an earlier one here, while for people the first tap
    // is kept.
    _shop_btn_flg = main->myClickManager->getKey(event);
}

void TownScene::_npc_touch(rt::Event& event) {
    if (_npc_touch_flg == 0) _npc_touch_flg = main->myClickManager->getKey(event);
}

void TownScene::frameEnd() {
    ExtendBasicScene::frameEnd();
    header->frameEnd();
    footer->frameEnd();
    _my_clock_mc->frameEnd();
    textLayer->frameEnd();
    if (playerTextLayer) playerTextLayer->frameEnd();
    town_mc->frameEnd();
    // Whatever my_loop() left unanswered is dropped, so a tap made during a popup does not open a
    // door once it closes.
    _shop_btn_flg = _npc_touch_flg = 0;
    _door_tap_flg = false;
}

void TownScene::addEvent() {
    ExtendBasicScene::addEvent();
    _my_clock_mc->addEvents();
}

void TownScene::removeEvent() {
    ExtendBasicScene::removeEvent();
    if (_my_clock_mc) _my_clock_mc->removeEvents();
}

void TownScene::_delete() {
    // Without main there is nothing to take down, so the call ends before any member is touched.
    if (!main) return;
    SceneBars::remove(_my_clock_mc, header, footer);
    NPCTextLayer::notifyReset();
    if (textLayer) textLayer->_remove();
    area_name_mc = townContainer = nullptr;
    kuro = nullptr;
    if (town_mc) town_mc->_remove();
    town_mc = nullptr;
    textLayer = nullptr;
    if (startupTween) startupTween->stop();
    // The talk's callbacks refer to this scene, to a person's clip or to the job popup, so the
    // tween must not outlive them; it is stopped before albeitCheck is released.
    if (touchTween) touchTween->stop();
    startupTween = touchTween = nullptr;
    if (playerTextLayer) playerTextLayer->_remove();
    playerTextLayer = nullptr;
    albeitCheck = nullptr;
    dayEnd = {};
    ExtendBasicScene::_delete();
}
