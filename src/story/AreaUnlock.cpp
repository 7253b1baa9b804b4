/*
 * Plays the announcement of a new district as a chain of steps. setup fills in the map and the
 * dialog for one district, _start runs the opening veil, and stepMachine then waits in each step
 * for a tween or a clip to end before it starts the next. Listeners only raise close_flg and
 * share_flg, which are read in WAITING and cleared after every pass. The single tween_ serves the
 * opening, the pause and the closing in turn, so one must have ended before the next replaces it.
 */
#include "story/AreaUnlock.h"

#include "media/SoundMaster.h"
#include "shell/Main.h"
#include "shell/MyClickManager.h"
#include "shell/PopManager.h"
#include "state/DailyData.h"
#include "state/GameEvent.h"
#include "state/Pro.h"
#include "state/StatusManager.h"

namespace tween = rt::tween;

namespace {

constexpr double VEIL_SEC = 0.8;
constexpr double AFTER_OPEN_SEC = 0.3;
constexpr double ICON_HOLD_SEC = 2;
constexpr double DIM_SEC = 0.6;
constexpr double DIM_ALPHA = 0.6;
constexpr double DIALOG_FADE_SEC = 0.3;
constexpr double CLOSE_DELAY_SEC = 0.5;
constexpr double UNVEIL_SEC = 0.6;
constexpr double SHIFT_WITHOUT_AD = 200;
constexpr double NAME_Y = -193;
constexpr double ICON_Y = -190;
constexpr double SHARE_Y = -213;

}  // namespace

std::string AreaUnlock::areaName(int area) {
    switch (area) {
        case 1:
            return "スラム街";
        case 2:
            return "市街地";
        case 3:
            return "港";
        case 4:
            return "貴族街";
        // Every number outside 1 to 4 gets this name, not only the last district.
        default:
            return "闇市場";
    }
}

AreaUnlock::AreaUnlock()
    : Base_pop("AreaUnlock"),
      map_(child("map")),
      kuro_(child<rt::DisplayObject>("kuro")),
      excIcon_(child("exc_icon")),
      dialog_(child("dialog")),
      in_(dialog_.child("_in")) {
    name = "AreaUnlock";
    setDummySprite();
    autoBannerStop = true;
    MY_BGM = SoundMaster::BGM_MAP;
    dialog_.setVisible(false);
    dialog_.stop();
    // Indexed by district number, so element 0 stays null. The array holds six pointers, which
    // leaves room for districts 1 to 5.
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) areas[area] = &map_.child("area_" + std::to_string(area));
    for (int area = 1; area <= Pro::AREA_COUNT; ++area) areas[area]->child("card_mc").setVisible(false);
    map_.child<rt::DisplayObject>("player").setVisible(false);
    map_.child("gomi").setVisible(false);
    excIcon_.child("icon.card_mc").setVisible(false);
    excIcon_.child("icon.saleMC").setVisible(false);
    registAd(main->ad_rectan_540, &in_.child<rt::DisplayObject>("ad_540"));
}

void AreaUnlock::setup(PopManager& opener, int area) {
    pm = &opener;
    unlockNo = area;
    const int announced = manager->daily->area_open_notify_flg();
    for (int each = 1; each <= Pro::AREA_COUNT; ++each) {
        rt::MovieClip& slot = *areas[each];
        // The new district's own slot stays empty, because excIcon_ is laid over its place and
        // bursts open there.
        if (each == unlockNo) {
            slot.setVisible(false);
            continue;
        }
        // District 1 is shown whatever the flags say; the others need their bit in the announced
        // flags.
        const bool shown = each == 1 || (announced & static_cast<int>(Pro::BIT_MASK[each]));
        slot.setVisible(true);
        slot.child("icon_mc").gotoAndStop(each);
        slot.child("name_mc").gotoAndStop(each);
        slot.child("icon_mc").setVisible(shown);
        slot.child("name_mc").setVisible(shown);
        slot.child("saleMC").setVisible(false);
    }
    // A number outside the map has no slot to read a place from, so the icon then stays where it
    // is.
    if (unlockNo >= 1 && unlockNo <= Pro::AREA_COUNT) {
        const rt::MovieClip& slot = *areas[unlockNo];
        // A slot's place is relative to the map, while the icon lies beside the map in the popup.
        // With the map at (20, 100), a slot at (300, 50) puts the icon at (320, 150).
        excIcon_.setPosition(map_.x() + slot.x(), map_.y() + slot.y());
    }
    excIcon_.gotoAndStop(1);
    excIcon_.child("icon.icon_mc").gotoAndStop(unlockNo);
    excIcon_.child("icon.name_mc").gotoAndStop(unlockNo);
    excIcon_.setVisible(false);
    in_.child("icon_mc").gotoAndStop(unlockNo);
    in_.child("name_mc").gotoAndStop(unlockNo);
    SHARE_STRING = areaName(unlockNo) + "が解放されました";
}

void AreaUnlock::_start() {
    if (isStart) return;
    Base_pop::_start();
    step = OPENING;
    dialog_.setVisible(false);
    dialog_.setAlpha(1);
    dialog_.stop();
    kuro_.setVisible(true);
    kuro_.setAlpha(0);
    map_.setVisible(false);
    mapFrame().setVisible(false);

    // Without an advert its frame gives way to accessary_mc, and the name, icon and share button
    // move 200 down into the free room: the name goes from -193 to 7. Each place is set from its
    // constant, so repeated starts don't add up.
    const double shift = isAdStartOK ? 0 : SHIFT_WITHOUT_AD;
    in_.child("waku").setVisible(isAdStartOK);
    in_.child("accessary_mc").setVisible(!isAdStartOK);
    in_.child("name_mc").setY(NAME_Y + shift);
    in_.child("icon_mc").setY(ICON_Y + shift);
    in_.child("tw_btn").setY(SHARE_Y + shift);

    // A tween left from an earlier showing would fight with the new one over the veil.
    if (tween_) tween_->stop();
    // The map, its frame and the icon appear only while the veil is fully dark, so the change of
    // scene is not seen. The whole opening takes 0.8 + 0.8 + 0.3 = 1.9 seconds.
    tween_ = tween::serial({tween::to(kuro_, {.alpha = 1}, VEIL_SEC), tween::set(map_, {.visible = true}),
                            tween::set(mapFrame(), {.visible = true}), tween::set(excIcon_, {.visible = true}),
                            tween::to(kuro_, {.alpha = 0, .visible = false}, VEIL_SEC),
                            tween::call(*this, [] { SoundMaster::playSE(SoundMaster::SE_UNLOCK); }),
                            tween::wait(AFTER_OPEN_SEC)});
    tween_->play();
}

void AreaUnlock::addEvent() {
    Base_pop::addEvent();
    MyClickManager& clicks = *main->myClickManager;
    clicks.addEventListener(in_.child("close_btn"), {this, [this] { close_flg = 1; }});
    clicks.addEventListener(in_.child("tw_btn"), {this, [this] { share_flg = 1; }});
}

void AreaUnlock::play_loop() {
    Base_pop::play_loop();
    close_flg = 0;
    share_flg = 0;
}

bool AreaUnlock::my_loop() {
    if (Base_pop::my_loop()) return true;
    return stepMachine();
}

// Returns false only while the dialog waits with nothing pressed; every other path returns true.
bool AreaUnlock::stepMachine() {
    switch (step) {
        case OPENING:
            if (tween_ && tween_->isPlaying()) return true;
            step = ICON;
            SoundMaster::playSE(SoundMaster::SE_UNLOCK);
            excIcon_.gotoAndPlay(1);
            return true;
        case ICON:
            if (excIcon_.currentFrame() == CHIME_FRAME) SoundMaster::playSE(SoundMaster::SE_E1);
            // The icon clip itself times this step: the pause begins once it has reached its last
            // frame.
            if (excIcon_.currentFrame() < excIcon_.totalFrames()) return true;
            step = PAUSE;
            // Holds the icon for two seconds, then darkens the map to 0.6 as a background for the
            // dialog.
            tween_ = tween::serial({tween::wait(ICON_HOLD_SEC), tween::set(kuro_, {.visible = true}),
                                    tween::to(kuro_, {.alpha = DIM_ALPHA}, DIM_SEC)});
            tween_->play();
            return true;
        case PAUSE:
            if (tween_->isPlaying()) return true;
            SoundMaster::playSE(SoundMaster::SE_E2);
            step = DIALOG;
            dialog_.setVisible(true);
            dialog_.gotoAndPlay(1);
            return true;
        case DIALOG:
            if (dialog_.currentFrame() < dialog_.totalFrames()) return true;
            step = WAITING;
            // Falls through so that a press in the very pass in which the dialog finishes is not
            // lost.
            [[fallthrough]];
        case WAITING:
            if (close_flg) {
                // CLOSING has no case of its own and ends in the default branch, so further
                // presses can't start a second closing.
                step = CLOSING;
                SoundMaster::playSE(SoundMaster::SE_CLICK);
                // Sent before the veil falls, so listeners are told while the popup's map still
                // covers the screen.
                manager->dispatchEvent(GameEvent(GameEvent::CLOSE_UNLOCK_MAP_POP));
                // The veil turns dark first, the map goes away behind it, and then it clears.
                // _stop comes last, after 0.8 + 0.5 + 0.6 = 1.9 seconds, because the popup must
                // stay open until the veil has gone.
                tween_ = tween::serial(
                    {tween::parallel({tween::to(kuro_, {.alpha = 1, .visible = true}, VEIL_SEC),
                                      tween::to(dialog_, {.alpha = 0}, DIALOG_FADE_SEC)}),
                     tween::set(map_, {.visible = false}), tween::set(mapFrame(), {.visible = false}),
                     tween::set(excIcon_, {.visible = false}), tween::wait(CLOSE_DELAY_SEC),
                     tween::to(kuro_, {.alpha = 0}, UNVEIL_SEC), tween::call(*this, [this] { _stop(); })});
                tween_->play();
                return true;
            }
            if (share_flg) {
                SoundMaster::playSE(SoundMaster::SE_CLICK);
                if (pm) pm->callSharePop(SHARE_STRING);
                return true;
            }
            return false;
        default:
            return true;
    }
}

void AreaUnlock::_remove() {
    if (isRemoved()) return;
    // The closing tween ends in a call to _stop, which must not reach a popup already removed.
    if (tween_) tween_->stop();
    Base_pop::_remove();
}
