#pragma once

#include <memory>

#include "parts/ExtendBasicScene.h"
#include "platform/tween/Tween.h"
#include "shell/SceneClass.h"
#include "town/DayEndFlow.h"

class BadEndPlayer;
class DayBreak;
class Footer;
class Header;
class PLAYERTextLayer;
class SaleFlyer;

namespace rt {
class AssetPrefetch;
class Event;
}  // namespace rt

/// The world map: the five districts and the dump, and the journeys between them at a cost in time. Each day opens
/// here, and closes here when it runs out on the map.
class MapScene : public ExtendBasicScene {
public:
    static constexpr const char* NAME = "MapScene";

    /// What the building of the scene started.
    static constexpr int DAYBREAK_PLAY = 1;
    static constexpr int BADEND_PLAY = 4;
    /// Journey steps.
    static constexpr int IDOU_NONE = 0;
    static constexpr int IDOU_INTRO = 1;
    static constexpr int IDOU_SHIFT = 2;
    static constexpr int IDOU_FREE = 98;
    static constexpr int IDOU_LEAVE = 99;
    static constexpr int KEY_GOMI = 99;
    static constexpr int JOURNEY_MINUTES = 30;
    static constexpr double ZOOM = 1.5;
    static constexpr double SHIFT_LIMIT_X = 310;
    static constexpr double ZOOM_SECONDS = 2.8;

    MapScene();
    /// The clock, the header and the footer, which the scene adds in code.
    static void getReady(rt::AssetPrefetch& prefetch);

    void _start() override;
    void play_loop() override;
    void _delete() override;
    void say(const std::string& text);

    /// The map's movement for a journey to `icon`: where it heads at 1.5 times its size.
    rt::Point zoomShift(const rt::DisplayObject& icon) const;
    /// Redraws the five district icons with their lock state.
    void drawLocks();

    int auto_start_flgs = 0;
    bool dayEndMode = false;
    bool isSaleCheck = true;
    int idou_step = IDOU_NONE;
    int idouTime = 0;
    SceneClass registNextScene = nullptr;
    bool caution_checked = false;
    bool tutorial_completed = false;
    int called_tutorial_flgs = 0;
    std::shared_ptr<DayBreak> daybreak_pop;
    std::shared_ptr<SaleFlyer> flyer;
    DayEndFlow dayEnd;
    std::shared_ptr<BadEndPlayer> badendPlayer;
    Header* header = nullptr;
    Footer* footer = nullptr;

protected:
    bool idle_auto_pop_check() override;
    void frameEnd() override;
    void addEvent() override;
    void removeEvent() override;

private:
    // The constructor's steps, in their order.
    void addBars();
    /// The panel of the walk between districts, the music and the banner.
    void setUpMovePanel();
    /// The districts' and the dump's icons, folded, with their locks.
    void setUpIcons();
    /// Puts the player's marker beside the place the player comes from, raised and clear; its resting height.
    double placeMarker();
    /// The icons unfold, the marker drops in, the names fade in.
    void buildStartupTween(double markerY);
    /// The blackout and the player's dialogue layer.
    void setUpCovers();
    /// The chapter's story, else the bad end, else the day break.
    void openDayStart();

    bool my_loop();
    bool dayend_loop();
    bool idouLoop();
    void saleCheck();
    void tutorialCheck();
    void onAreaTap(int key);
    void idou(int key);
    void placeBeside(rt::DisplayObject& marker, const rt::DisplayObject& icon);
    rt::MovieClip& icon(int key);
    bool textLayerLoop();
    /// At the notice's close tap, behind the veil that it lays over the screen.
    void onUnlockClosed() { drawLocks(); }

    rt::MovieClip* map_ = nullptr;
    rt::MovieClip* idou_mc = nullptr;
    rt::DisplayObject* kuro = nullptr;
    rt::MovieClip* popContainer = nullptr;
    PLAYERTextLayer* textLayer = nullptr;
    rt::TweenPtr mapZoomTween;
    rt::TweenPtr blackoutTween;
    rt::TweenPtr startupTween;

    int _area_btn_flg = 0;
    bool _help_btn_flg = false;
};
